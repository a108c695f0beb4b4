// SPDX-License-Identifier: MIT
// Routes as stage files give them: the steps the autopilot follows, and errors that name the
// step.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "replay/route.h"

namespace tb::replay {
namespace {

TEST(Route, ReadsEveryStepKind) {
  const auto doc = nlohmann::json::parse(R"({"version": 1, "steps": [
    {"to": [0, 6]},
    {"to": [0, 12], "speed": 2.5},
    {"to": [3, 1, 14], "stop": true},
    {"wait": 1.5},
    {"waitFor": "MovingFloor2", "near": [0, 0, 20], "within": 0.4},
    {"waitForSwitch": "RedSwitch1", "state": true},
    {"to": [0, 30], "riding": "MovingFloor2"},
    {"wait": 0.5},
    {"goal": true}]})");
  Route route;
  std::string error;
  ASSERT_TRUE(ParseRoute(doc, "Stage9.json", route, error)) << error;
  // This one is fatal because the lines below index the steps directly.
  ASSERT_EQ(route.steps.size(), 9u);
  const auto& s = route.steps;
  EXPECT_EQ(s[0].kind, RouteStep::Kind::To);
  // Two numbers are x and z, so [0, 6] becomes (0, 0, 6). With three, as in step 2, the middle one
  // is the height and hasHeight is set.
  EXPECT_EQ(s[0].point, (Vec3{0, 0, 6}));
  // The step names no speed, so this is the default.
  EXPECT_FLOAT_EQ(s[0].speed, 4.0f);
  EXPECT_FLOAT_EQ(s[1].speed, 2.5f);
  EXPECT_TRUE(s[2].stop);
  EXPECT_TRUE(s[2].hasHeight);
  EXPECT_EQ(s[2].point, (Vec3{3, 1, 14}));
  EXPECT_EQ(s[3].kind, RouteStep::Kind::Wait);
  EXPECT_FLOAT_EQ(s[3].seconds, 1.5f);
  EXPECT_EQ(s[4].object, "MovingFloor2");
  EXPECT_TRUE(s[4].nearHasHeight);
  EXPECT_FLOAT_EQ(s[4].within, 0.4f);
  EXPECT_EQ(s[5].kind, RouteStep::Kind::WaitForSwitch);
  EXPECT_EQ(s[6].riding, "MovingFloor2");
  // Step 7 is a bare wait with no "riding" of its own, so the parser has to carry the platform
  // over from step 6.
  EXPECT_EQ(s[7].riding, "MovingFloor2") << "holding still after a ride goes on riding";
  EXPECT_EQ(s[8].kind, RouteStep::Kind::Goal);
}

// Steps are counted from 0 in the messages. Where a case is about something else, its list still
// ends with the goal step, so that a missing goal is not a second fault that could be reported
// instead.
TEST(Route, ErrorsNameTheFileAndStep) {
  const struct {
    const char* route;
    const char* says;
  } cases[] = {
      {R"({"steps": []})", "needs \"steps\""},
      {R"({"version": 2, "steps": [{"goal": true}]})", "version 2"},
      {R"({"steps": [{"to": [0]}, {"goal": true}]})", "step 0: \"to\" must be"},
      {R"({"steps": [{"to": [0, 1], "sped": 3}, {"goal": true}]})", "step 0: unknown key \"sped\""},
      {R"({"steps": [{"to": [0, 1], "wait": 1}, {"goal": true}]})", "exactly one of"},
      {R"({"steps": [{"waitFor": "Lift"}, {"goal": true}]})", "needs \"near\""},
      {R"({"steps": [{"to": [0, 1]}]})", "last step must be {\"goal\": true}"},
  };
  for (const auto& c : cases) {
    Route route;
    std::string error;
    // Each text is valid JSON, since parse would throw on a syntax error before ParseRoute ran.
    // The faults are all in what the route says.
    EXPECT_FALSE(ParseRoute(nlohmann::json::parse(c.route), "Stage4.json", route, error)) << c.route;
    EXPECT_NE(error.find("Stage4.json: \"route\""), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace tb::replay
