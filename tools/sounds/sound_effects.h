// Every sound effect of the game, by file name. Each function returns mono samples at kSampleRate;
// loops are made so that their end runs into their start.
#pragma once

#include <string_view>
#include <vector>

namespace tb::gen {

struct SoundEffect {
  std::string_view file;    // under sounds/
  bool loop;                // played looped by the game
  std::vector<float> (*make)();
};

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
    {"ball_roll.wav", true, BallRollLoop},     {"wood_roll.wav", true, WoodRollLoop},
    {"impact.wav", false, ImpactSound},        {"bounce.wav", false, BounceSound},
    {"switch_click.wav", false, SwitchClickSound}, {"goal.wav", false, GoalFanfare},
    {"roller.wav", true, RollerLoop},          {"dolly.wav", true, DollyLoop},
    {"afterburner.wav", true, AfterburnerLoop}, {"ui_button.wav", false, UiButtonSound},
    {"fail.wav", false, FailSting},
};

}  // namespace tb::gen
