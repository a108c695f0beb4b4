// SPDX-License-Identifier: MIT
// The five tracks of the game, each one loop of a whole number of bars.
#pragma once

#include <string_view>

#include "music/score.h"

namespace tb::gen {

struct Track {
  std::string_view name;  // file name without ".ogg"
  Score (*compose)();
  uint64_t seed;  // humanising of timing and velocity
};

Score MenuTrack();         // BGM1: easy-going, welcoming
Score SunnyStageTrack();   // BGM2: bright and bouncy
Score BreezeStageTrack();  // BGM3: floating, dreamy
Score DriveStageTrack();   // BGM4: driving, focused
Score EndingTrack();       // the ending: warm and unhurried

inline constexpr Track kTracks[] = {
    {"menu", MenuTrack, 1},
    {"stage_sunny", SunnyStageTrack, 2},
    {"stage_breeze", BreezeStageTrack, 3},
    {"stage_drive", DriveStageTrack, 4},
    {"ending", EndingTrack, 5},
};

}  // namespace tb::gen
