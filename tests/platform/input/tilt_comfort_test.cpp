// SPDX-License-Identifier: MIT
// The player's tilt settings between the raw reading and the game: the shaping of a deviation by
// dead zone, curve, sensitivity and invert; a calibrated pose reading as the standard one; the
// calibration's verdict on still and moving poses; and the easing after a resume.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/input_device.h"
#include "platform/input/input_system.h"
#include "platform/input/tilt_calibration.h"
#include "platform/input/tilt_comfort.h"

namespace tb::input {
namespace {

constexpr float kFrame = 1.0f / 60;

TEST(TiltComfort, ShapesADeviationByDeadZoneCurveSensitivityAndInvert) {
  const ComfortSettings plain;
  const ComfortSettings zone{.deadZone = 0.1f};
  const ComfortSettings expo{.curve = TiltCurve::Expo};
  const ComfortSettings fast{.sensitivityX = 2.0f};
  const ComfortSettings inverted{.invertX = true};
  const struct {
    const char* what;
    const ComfortSettings& settings;
    float in;
    float out;
  } cases[] = {
      {"plain passes through", plain, 0.3f, 0.3f},
      {"inside the dead zone", zone, 0.08f, 0.0f},
      {"at its edge", zone, 0.1f, 0.0f},
      {"past it, rescaled from 0", zone, 0.2f, 0.125f},
      {"a full tilt still full", zone, 0.5f, 0.5f},
      {"either way", zone, -0.3f, -0.25f},
      {"expo softer near level", expo, 0.1f, 0.052f},
      {"expo half", expo, 0.25f, 0.15625f},
      {"expo equal at a full tilt", expo, 0.5f, 0.5f},
      {"expo on with its slope", expo, 0.6f, 0.7f},
      {"sensitivity doubles", fast, -0.2f, -0.4f},
      {"invert flips", inverted, 0.2f, -0.2f},
  };
  for (const auto& c : cases) EXPECT_NEAR(ShapeDeviation(c.in, c.settings, true), c.out, 1e-5f) << c.what;
  // Each axis has its own sensitivity and invert.
  EXPECT_NEAR(ShapeDeviation(0.2f, fast, false), 0.2f, 1e-6f);
  EXPECT_NEAR(ShapeDeviation(0.2f, inverted, false), 0.2f, 1e-6f);
}

TEST(TiltComfort, DefaultsPassEveryReadingBitForBit) {
  TiltComfort comfort;
  for (const Vec3 raw : {Vec3{0.1f, -0.37f, -0.9f}, Vec3{-0.49f, -0.2f, -0.8f}, kRestAcceleration}) {
    EXPECT_EQ(comfort.Apply(raw, kFrame), raw);
  }
}

TEST(TiltComfort, ACalibratedPoseReadsAsTheStandardNeutral) {
  for (const TiltNeutral pose : {TiltNeutral{70.0f, 0.0f}, TiltNeutral{10.0f, -12.0f}, TiltNeutral{88.0f, 20.0f}}) {
    TiltComfort comfort;
    comfort.SetSettings({.calibrated = true, .neutral = pose});
    const Vec3 level = comfort.Apply(ReadingOf(pose), kFrame);
    EXPECT_NEAR(level.x, kRestAcceleration.x, 1e-5f) << pose.pitch;
    EXPECT_NEAR(level.y, kRestAcceleration.y, 1e-5f) << pose.pitch;
    // Tilting forward from the player's pose still reads forward.
    const Vec3 forward = comfort.Apply(ReadingOf({pose.pitch - 15.0f, pose.roll}), kFrame);
    EXPECT_GT(forward.y, kRestAcceleration.y + 0.1f) << pose.pitch;
  }
}

TEST(TiltCalibration, AcceptsAStillPoseAndRefusesAMovingOne) {
  const Vec3 held = ReadingOf({62.0f, 5.0f});
  TiltCalibration still;
  still.Start();
  for (int i = 0; still.State() == TiltCalibration::Status::Measuring; ++i) {
    const float shake = 0.01f * std::sin(static_cast<float>(i));  // a hand is never perfectly still
    still.Feed(held + Vec3{shake, -shake, 0.0f}, kFrame);
    ASSERT_LT(i, 60);
  }
  ASSERT_EQ(still.State(), TiltCalibration::Status::Accepted);
  EXPECT_NEAR(still.Neutral().pitch, 62.0f, 0.5f);
  EXPECT_NEAR(still.Neutral().roll, 5.0f, 0.5f);

  TiltCalibration moving;
  moving.Start();
  for (int i = 0; moving.State() == TiltCalibration::Status::Measuring; ++i) {
    moving.Feed(ReadingOf({40.0f + static_cast<float>(i), 0.0f}), kFrame);  // tipping at 60 degrees/s
    ASSERT_LT(i, 60);
  }
  EXPECT_EQ(moving.State(), TiltCalibration::Status::Refused);

  TiltCalibration swung;  // still in angle but swung hard: not the pull of gravity alone
  swung.Start();
  while (swung.State() == TiltCalibration::Status::Measuring) swung.Feed(held * 1.6f, kFrame);
  EXPECT_EQ(swung.State(), TiltCalibration::Status::Refused);
}

TEST(TiltComfort, AReadingThatJumpedInTheBackgroundIsEasedInAfterTheResume) {
  struct Hand : InputSource {
    Vec3 accel = kRestAcceleration;
    void Poll(InputDevice& device, const InputFrame&) override { device.SetAcceleration(accel); }
  } hand;
  InputSystem system;
  system.SetSource(&hand);
  const InputFrame frame{.frame = 1, .unscaledSeconds = kFrame};
  system.Poll(frame);
  const Vec3 before = system.Device().Acceleration();
  system.OnApplicationPause(true);
  hand.accel = {0.0f, 0.0f, -1.0f};  // put down flat meanwhile: a full forward kick
  system.Poll(frame);
  EXPECT_EQ(system.Device().Acceleration(), before) << "nothing read in the background reaches the game";
  system.OnApplicationPause(false);
  system.Poll(frame);
  EXPECT_LT(system.Device().Acceleration().y, -0.55f) << "the first reading back is close to the last one before";
  for (int i = 0; i < 40; ++i) system.Poll(frame);
  EXPECT_EQ(system.Device().Acceleration(), hand.accel) << "after the easing the reading is the sensor's own";
}

}  // namespace
}  // namespace tb::input
