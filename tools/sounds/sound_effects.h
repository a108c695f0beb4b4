// SPDX-License-Identifier: MIT
// Every sound effect of the game, by file name. Each function returns mono samples at kSampleRate;
// loops are made so that their end runs into their start.
#pragma once

#include <string_view>
#include <vector>

namespace tb::gen {

struct SoundEffect {
  std::string_view file;  // under sounds/
  bool loop;              // played looped by the game
  std::vector<float> (*make)();
  float peakDb = -3.0f;  // dBFS the clip is normalised to
};

// The rolling loops play all stage long under the music at a volume that grows with the speed
// (full at 7.7 m/s on stone, at 1.7 m/s on wood): at the route's 4 m/s they sit about 8 dB
// under the stage music.
inline constexpr float kBallRollPeakDb = -9.0f;
inline constexpr float kWoodRollPeakDb = -10.0f;

std::vector<float> BallRollLoop();
std::vector<float> WoodRollLoop();
std::vector<float> RollerLoop();
std::vector<float> DollyLoop();
std::vector<float> AfterburnerLoop();

std::vector<float> ImpactSound();
std::vector<float> BounceSound();
std::vector<float> SwitchClickSound();
std::vector<float> GoalFanfare();
std::vector<float> UiButtonSound();
std::vector<float> FailSting();

inline constexpr SoundEffect kSoundEffects[] = {
    {"ball_roll.wav", true, BallRollLoop, kBallRollPeakDb},
    {"wood_roll.wav", true, WoodRollLoop, kWoodRollPeakDb},
    {"impact.wav", false, ImpactSound},
    {"bounce.wav", false, BounceSound},
    {"switch_click.wav", false, SwitchClickSound},
    {"goal.wav", false, GoalFanfare},
    {"roller.wav", true, RollerLoop},
    {"dolly.wav", true, DollyLoop},
    {"afterburner.wav", true, AfterburnerLoop},
    {"ui_button.wav", false, UiButtonSound},
    {"fail.wav", false, FailSting},
};

}  // namespace tb::gen
