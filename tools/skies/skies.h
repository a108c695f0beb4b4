// SPDX-License-Identifier: MIT
// The skies of the game, "Skybox1" to "Skybox8" (7 and 8 belong to the frost and ruins worlds).
#pragma once

#include <array>

#include "skies/sky_look.h"

namespace tb::gen {

// Index 0 is "Skybox1".
inline constexpr int kSkyCount = 8;
const std::array<SkyLook, kSkyCount>& Skies();

}  // namespace tb::gen
