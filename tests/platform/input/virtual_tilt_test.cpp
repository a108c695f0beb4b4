// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/input_device.h"
#include "platform/input/virtual_tilt.h"

namespace tb::input {
namespace {

// Checks how VirtualTilt turns keys, mouse, stick or a motion sensor into a tilt, and the tilt
// into the reading a real accelerometer would give. Each test feeds a fresh VirtualTilt and looks
// at Tilt, where 1 is a full lean, or at Reading, in units of g. Stick and motion input show at
// once, while keys need Advance to ease in and mouse tilt needs it to fade out.
constexpr float kNeutralOffset = 0.6f;  // what the game adds to y

// The tolerance covers expected values that are rounded to four decimals.
void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST(VirtualTilt, AtRestReadsTheNeutralPose) {
  VirtualTilt tilt;
  const Vec3 a = tilt.Reading();
  EXPECT_FLOAT_EQ(a.x, 0.0f);
  EXPECT_FLOAT_EQ(a.y + kNeutralOffset, 0.0f) << "a ball left alone gets no forward push";
  EXPECT_NEAR(a.Length(), 1.0f, 1e-5f);
}

TEST(VirtualTilt, FullTiltsReadTheDocumentedValues) {
  struct Case {
    const char* name;
    Vec2 tilt;
    Vec3 reading;
  };
  // x is 0.5 times the sideways tilt and y is -0.6 plus 0.4 times the forward one; z fills the
  // vector up to length 1. Full right gives sqrt(1 - 0.25 - 0.36) = 0.6245, and a tilt of 3 is cut
  // to 1 first.
  const Case cases[] = {
      {"full right", {1, 0}, {0.5f, -0.6f, -0.6245f}},          {"full left", {-1, 0}, {-0.5f, -0.6f, -0.6245f}},
      {"full forward", {0, 1}, {0.0f, -0.2f, -0.9798f}},        {"full back (upright)", {0, -1}, {0.0f, -1.0f, 0.0f}},
      {"beyond full is full", {3, 0}, {0.5f, -0.6f, -0.6245f}},
  };
  for (const Case& c : cases) ExpectNear(VirtualTilt::ReadingFor(c.tilt), c.reading, c.name);
}

TEST(VirtualTilt, KeysEaseInAndReleaseBackToRest) {
  VirtualTilt tilt;
  tilt.SetKeyTarget({1, 0});
  for (int i = 0; i < 10; ++i) tilt.Advance(1.0f / 60);
  EXPECT_NEAR(tilt.Tilt().x, 0.5f, 1e-4f);
  for (int i = 0; i < 10; ++i) tilt.Advance(1.0f / 60);
  EXPECT_FLOAT_EQ(tilt.Reading().x, kSidewaysRange);
  tilt.SetKeyTarget({});
  for (int i = 0; i < 20; ++i) tilt.Advance(1.0f / 60);
  // Compared exactly: the easing has to land on the rest pose, not just come near it.
  EXPECT_EQ(tilt.Reading(), VirtualTilt::ReadingFor({}));
}

TEST(VirtualTilt, MouseMovementTiltsAndEasesBackWhenTheMouseStops) {
  VirtualTilt tilt;
  // Mouse y grows downwards, so -60 is a move up.
  tilt.AddMouseMotion({60, -60});  // right and up: half a tilt each way
  EXPECT_NEAR(tilt.Tilt().x, 0.5f, 1e-5f);
  EXPECT_NEAR(tilt.Tilt().y, 0.5f, 1e-5f) << "moving the mouse up tilts forward";
  for (int i = 0; i < 120; ++i) tilt.Advance(1.0f / 60);
  EXPECT_EQ(tilt.Tilt(), (Vec2{0, 0}));
}

TEST(VirtualTilt, StickHasADeadZoneAndPushingAwayTiltsForward) {
  VirtualTilt tilt;
  tilt.SetStick({0.1f, -0.1f});
  EXPECT_EQ(tilt.Tilt(), (Vec2{0, 0}));
  tilt.SetStick({0.0f, -1.0f});  // controllers report up as negative y
  EXPECT_FLOAT_EQ(tilt.Tilt().y, 1.0f);
}

TEST(VirtualTilt, AControllersMotionSensorTiltsFromTheFlatPoseThePlayerHoldsItIn) {
  // SDL's axes for a pad held in front of the player: x right, y up out of its face, z towards
  // the player; the reading points away from the earth.
  constexpr float g = 9.80665f;
  // sin 30 degrees is 0.5, the sideways range, so 30 degrees is just a full tilt. The unsteady
  // pose is off by 0.03 g, under 2 degrees, and has to read as exactly level.
  const float s = std::sin(30.0f * 3.14159265f / 180.0f), c = std::cos(30.0f * 3.14159265f / 180.0f);
  struct Case {
    const char* pose;
    Vec3 reading;
    Vec2 tilt;
  };
  const Case cases[] = {
      {"lying flat, face up", {0, g, 0}, {0, 0}},
      {"a little unsteady in the hands", {0.03f * g, g, -0.03f * g}, {0, 0}},
      {"right side 30 degrees down", {-g * s, g * c, 0}, {1, 0}},
      {"left side 30 degrees down", {g * s, g * c, 0}, {-1, 0}},
      {"far edge 30 degrees down", {0, g * c, g * s}, {0, 1}},
      {"near edge 30 degrees down", {0, g * c, -g * s}, {0, -1}},
  };
  for (const Case& k : cases) {
    VirtualTilt tilt;
    tilt.SetMotion(k.reading, true);
    EXPECT_FLOAT_EQ(tilt.Tilt().x, k.tilt.x) << k.pose;
    EXPECT_FLOAT_EQ(tilt.Tilt().y, k.tilt.y) << k.pose;
  }
  VirtualTilt tilt;
  tilt.SetMotion({-g * s, g * c, 0}, true);
  // The reading before this was a full tilt to the right, so a zero afterwards shows that losing
  // the sensor drops it.
  tilt.SetMotion({}, false);
  EXPECT_EQ(tilt.Tilt(), (Vec2{0, 0})) << "no sensor, no tilt";
}

}  // namespace
}  // namespace tb::input
