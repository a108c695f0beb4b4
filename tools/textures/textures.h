// SPDX-License-Identifier: MIT
// Surface textures, all tiling seamlessly: every pattern and noise repeats with the image size.
#pragma once

#include <string_view>

#include "gen/image.h"

namespace tb::gen {

struct Texture {
  std::string_view file;  // under textures/
  Image (*make)();
  bool alpha = false;  // written as RGBA (decals and streams drawn see-through)
};

Image FloorTiles();   // 512x512
Image WoodPlanks();   // 512x512
Image MetalPlate();   // 256x256
Image Crate();        // 256x256
Image JumpPad();      // 256x256
Image GoalChecker();  // 256x256

// The worlds' floor tops (512x512, 4 m of floor) and slab sides (64x256, banded down v).
Image MeadowFloor();
Image CanyonFloor();
Image FrostFloor();
Image RuinsFloor();
Image NightFloor();
Image MeadowSide();
Image CanyonSide();
Image FrostSide();
Image RuinsSide();
Image NightSide();

// Markings (markings.cpp).
Image PlatformArrowsX();    // 256x256, both ways along world x on a top face
Image PlatformArrowsZ();    // both ways along z
Image PlatformArrowPosX();  // one way, +x
Image PlatformArrowNegX();
Image PlatformArrowPosZ();
Image PlatformArrowNegZ();
Image PlatformLift();   // a platform that travels up or down
Image TurnClockwise();  // 256x256 turntable top, arrows clockwise seen from above
Image TurnAnticlockwise();
Image BarStripes();     // 512x64 for a 6 x 0.5 m beam
Image CrackedTile();    // 256x256
Image WindStream();     // 256x256 RGBA, round a blower's column
Image SwitchIdle();     // 128x128 RGBA sign: ring and arrow
Image SwitchPressed();  // 128x128 RGBA sign: disc and tick
Image Beacon();         // 16x256 RGBA column of light
Image EdgeShade();      // 8x64 RGBA shade strip, darkest at v = 0

inline constexpr Texture kTextures[] = {
    {"floor_tile.png", FloorTiles},
    {"wood_planks.png", WoodPlanks},
    {"metal_plate.png", MetalPlate},
    {"crate.png", Crate},
    {"jump_pad.png", JumpPad},
    {"goal_checker.png", GoalChecker},
    {"floor_meadow.png", MeadowFloor},
    {"floor_canyon.png", CanyonFloor},
    {"floor_frost.png", FrostFloor},
    {"floor_ruins.png", RuinsFloor},
    {"floor_night.png", NightFloor},
    {"side_meadow.png", MeadowSide},
    {"side_canyon.png", CanyonSide},
    {"side_frost.png", FrostSide},
    {"side_ruins.png", RuinsSide},
    {"side_night.png", NightSide},
    {"platform_arrows_x.png", PlatformArrowsX},
    {"platform_arrows_z.png", PlatformArrowsZ},
    {"platform_arrow_px.png", PlatformArrowPosX},
    {"platform_arrow_nx.png", PlatformArrowNegX},
    {"platform_arrow_pz.png", PlatformArrowPosZ},
    {"platform_arrow_nz.png", PlatformArrowNegZ},
    {"platform_lift.png", PlatformLift},
    {"turn_cw.png", TurnClockwise},
    {"turn_ccw.png", TurnAnticlockwise},
    {"bar_stripes.png", BarStripes},
    {"cracked_tile.png", CrackedTile},
    {"wind_stream.png", WindStream, true},
    {"switch_idle.png", SwitchIdle, true},
    {"switch_pressed.png", SwitchPressed, true},
    {"beacon.png", Beacon, true},
    {"edge_shade.png", EdgeShade, true},
};

}  // namespace tb::gen
