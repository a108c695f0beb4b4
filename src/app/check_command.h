// SPDX-License-Identifier: MIT
// `tiltball check`: validates every scene and prefab file under the asset folders.
#pragma once

#include <iosfwd>

namespace tb {

// 0 when every file is valid, 1 when any has errors (all of them are printed to `err`).
int RunCheck(std::ostream& out, std::ostream& err);

}  // namespace tb
