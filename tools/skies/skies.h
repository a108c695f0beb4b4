// The six skies of the game, "Skybox1" to "Skybox6".
#pragma once

#include <array>

#include "skies/sky_look.h"

namespace tb::gen {

// Index 0 is "Skybox1".
const std::array<SkyLook, 6>& Skies();

}  // namespace tb::gen
