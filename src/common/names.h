// SPDX-License-Identifier: MIT
// Tags that stage objects carry and the fixed scene names. Compared exactly, case-sensitive.
#pragma once

#include <string>
#include <string_view>

namespace tb {

namespace tags {
inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kFloor = "Floor";
inline constexpr std::string_view kMoveFloor = "MoveFloor";
inline constexpr std::string_view kRotationObject = "RotationObject";
inline constexpr std::string_view kBox = "Box";
inline constexpr std::string_view kWoodBridge = "WoodBridge";
inline constexpr std::string_view kBouncy = "Bouncy";
inline constexpr std::string_view kJumpArea = "JumpArea";
inline constexpr std::string_view kHighJumpArea = "HighJumpArea";
inline constexpr std::string_view kRedButton = "RedButton";
inline constexpr std::string_view kBlueButton = "BlueButton";
inline constexpr std::string_view kGoal = "Goal";
inline constexpr std::string_view kGameOver = "GameOver";
inline constexpr std::string_view kRollerDestroyArea = "RollerDestroyArea";
inline constexpr std::string_view kUntagged = "Untagged";
}  // namespace tags

namespace scenes {
inline constexpr std::string_view kSplash = "Splash";
inline constexpr std::string_view kTitle = "Title";
inline constexpr std::string_view kStageSelect = "StageSelect";
inline constexpr std::string_view kEnding = "Ending";
inline constexpr int kStageCount = 25;

// "Stage<N>" for N in 1..25.
inline std::string StageName(int number) { return "Stage" + std::to_string(number); }

// The stage number of an exact "Stage1".."Stage25" name, or 0 for any other name
// ("stage1", "Stage01" and "Stage26" are not stages).
inline int StageNumber(std::string_view name) {
  constexpr std::string_view prefix = "Stage";
  if (name.size() < prefix.size() + 1 || name.substr(0, prefix.size()) != prefix) return 0;
  const std::string_view digits = name.substr(prefix.size());
  if (digits.size() > 2 || digits[0] == '0') return 0;
  int number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number <= kStageCount ? number : 0;
}
}  // namespace scenes

}  // namespace tb
