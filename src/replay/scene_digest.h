// SPDX-License-Identifier: MIT
// The check value of a scene's file as the asset roots find it now (16 hex digits, "" when the
// file cannot be read). A replay notes it, so that playing it back against a changed stage can
// say so.
#pragma once

#include <string>
#include <string_view>

namespace tb::replay {

std::string SceneDigest(std::string_view sceneName);

}  // namespace tb::replay
