// SPDX-License-Identifier: MIT
// Putting a replay's process-wide values back: a value of the wrong type or out of range is left
// as it is, and the message says what the field holds (it once said the field did not exist).
#include <gtest/gtest.h>

#include <algorithm>

#include "replay/final_state.h"

namespace tb::replay {
namespace {

// The captured JSON text of one value.
std::string Captured(const std::string& name) {
  const auto state = CaptureState();
  const auto it = std::find_if(state.begin(), state.end(), [&](const auto& entry) { return entry.first == name; });
  return it == state.end() ? std::string("(none)") : it->second;
}

TEST(RestoreState, AValueOfTheWrongTypeOrRangeIsRefusedSayingWhatTheFieldHolds) {
  ASSERT_TRUE(RestoreState({{"Player.isGround", "false"}, {"Player.horizontalValue", "0.25"}}).empty());
  const std::vector<std::pair<std::string, std::string>> state = {
      {"Player.isGround", "3"},      {"Player.horizontalValue", "1e39"},
      {"Player.goalFlg", "\"yes\""}, {"Player.rb", "null"},
      {"Nobody.flag", "true"},       {"Player.isWoodBridge", "[" + std::string(300, '[') + std::string(301, ']')},
      {"Player.endingFlg", "true"},
  };
  const std::vector<std::string> expected = {
      "\"Player.isGround\" holds true or false, not 3",
      "\"Player.horizontalValue\" holds a number from -3.4e38 to 3.4e38, not 1e+39",
      "\"Player.goalFlg\" holds true or false, not \"yes\"",
      "this program has no plain value \"Player.rb\"",
      "this program has no plain value \"Nobody.flag\"",
      "\"Player.isWoodBridge\" holds true or false, not [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[...",
  };
  EXPECT_EQ(RestoreState(state), expected);
  EXPECT_EQ(Captured("Player.isGround"), "false");
  EXPECT_EQ(Captured("Player.horizontalValue"), "0.25");
  EXPECT_EQ(Captured("Player.endingFlg"), "true");
  RestoreState({{"Player.endingFlg", "false"}});
}

}  // namespace
}  // namespace tb::replay
