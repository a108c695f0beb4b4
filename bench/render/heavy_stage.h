// SPDX-License-Identifier: MIT
// A stage as heavy as the game's biggest: hundreds of floor tiles, platforms, switches, boxes,
// walls, the ball with its follow camera, a sun with shadows, a sky and the stage UI.
#pragma once

#include <string>

namespace tb::render_bench {

// The scene file text; `tilesPerSide` squared floor tiles.
std::string HeavyStageJson(int tilesPerSide = 20);

}  // namespace tb::render_bench
