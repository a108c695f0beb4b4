// Surface textures, all tiling seamlessly: every pattern and noise repeats with the image size.
#pragma once

#include <string_view>

#include "gen/image.h"

namespace tb::gen {

struct Texture {
  std::string_view file;  // under textures/
  Image (*make)();
};

Image FloorTiles();   // 512x512
Image WoodPlanks();   // 512x512
Image MetalPlate();   // 256x256
Image Crate();        // 256x256
Image JumpPad();      // 256x256
Image GoalChecker();  // 256x256

inline constexpr Texture kTextures[] = {
    {"floor_tile.png", FloorTiles}, {"wood_planks.png", WoodPlanks}, {"metal_plate.png", MetalPlate},
    {"crate.png", Crate},           {"jump_pad.png", JumpPad},       {"goal_checker.png", GoalChecker},
};

}  // namespace tb::gen
