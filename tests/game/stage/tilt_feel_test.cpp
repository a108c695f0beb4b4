// SPDX-License-Identifier: MIT
// Tilt for real hands, in play: a calibrated pose holds the ball still on a flat floor, and the
// rumble of a landing follows how hard the ball came down.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics.h"
#include "stage/ball_haptics.h"
#include "stage_fixture.h"

namespace tb::test {
namespace {

using TiltFeel = StageTest;

TEST_F(TiltFeel, ACalibratedPoseReadsAsLevelAndTheBallStaysAtRest) {
  const input::TiltNeutral lyingBack{72.0f, -9.0f};  // nearly upright, tipped a little to the left
  input.accel = input::ReadingOf(lyingBack);

  // Uncalibrated, that pose is a strong tilt back and to the left: the ball rolls.
  EnterAndStart("Stage1");
  Frames(120);
  EXPECT_GT(BallBody().Velocity().Length(), 0.5f);

  runtime->Input().SetComfort({.calibrated = true, .neutral = lyingBack});
  EnterAndStart("Stage1");
  const Vec3 start = Ball().GetTransform().Position();
  Frames(180);
  EXPECT_LT(BallBody().Velocity().Length(), 0.01f);
  EXPECT_LT(Distance(Ball().GetTransform().Position(), start), 0.01f);
}

TEST(ImpactRumble, GrowsWithTheSpeedOfTheHitFromAFloorThatDependsOnItsDirection) {
  const struct {
    float speed;
    float normalY;  // 0: a wall, 1: a landing
    float strength;
  } cases[] = {
      {0.8f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {4.5f, 0.0f, 0.5f},  {8.0f, 0.0f, 1.0f}, {20.0f, 0.0f, 1.0f},
      {2.0f, 1.0f, 0.0f}, {2.5f, 1.0f, 0.0f}, {5.25f, 1.0f, 0.5f}, {8.0f, 1.0f, 1.0f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(stage::ImpactPulse(c.speed, c.normalY).strength, c.strength, 1e-5f) << c.speed << " " << c.normalY;
  }
  EXPECT_GT(stage::ImpactPulse(8.0f, 0.0f).seconds, stage::ImpactPulse(4.5f, 0.0f).seconds);
}

TEST_F(TiltFeel, ALandingRumblesInProportionToItsSpeedAndNotWhileFrozen) {
  haptics::RecordingRumble rumble;
  haptics::SetBackend(&rumble);
  EnterAndStart("Stage1");
  Ball().AddComponent<BallHaptics>();
  Frames(30);  // settled on the floor

  // The strongest pulse of a drop from each height (m): 0.2 m lands at about 2 m/s, a roll's bump.
  auto drop = [&](float height) {
    PlaceBall({0.0f, 0.5f + height, 2.0f});
    rumble.pulses.clear();
    Frames(90);
    float strongest = 0.0f;
    for (const auto& pulse : rumble.pulses) strongest = std::max(strongest, pulse.strength);
    return strongest;
  };
  const float soft = drop(0.2f);
  const float medium = drop(1.0f);
  const float hard = drop(3.0f);
  EXPECT_EQ(soft, 0.0f);
  EXPECT_GT(medium, 0.1f);
  EXPECT_GT(hard, medium + 0.2f);
  EXPECT_LE(hard, 1.0f);

  haptics::SetIntensity(0.5f);
  EXPECT_NEAR(drop(3.0f), hard * 0.5f, 0.02f);
  haptics::SetIntensity(0.0f);
  EXPECT_EQ(drop(3.0f), 0.0f) << "intensity 0 is off";
  haptics::SetIntensity(1.0f);

  time::SetTimeScale(0.0f);  // the pause menu
  rumble.pulses.clear();
  haptics::Rumble(1.0f, 0.5f);
  Frames(1);
  EXPECT_TRUE(rumble.pulses.empty());
  time::SetTimeScale(1.0f);
  haptics::SetBackend(nullptr);
}

}  // namespace
}  // namespace tb::test
