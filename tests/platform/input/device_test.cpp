// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/input_device.h"
#include "platform/input/input_system.h"

namespace tb::input {
namespace {

constexpr float kFrame = 1.0f / 60;

// Runs `frames` frames with the given digital target held.
float Hold(InputDevice& device, float target, int frames) {
  for (int i = 0; i < frames; ++i) {
    device.BeginFrame();
    device.SetAxisTarget(Axis::Horizontal, target);
    device.Advance(kFrame);
  }
  return device.AxisValue(Axis::Horizontal);
}

TEST(AxisSmoothing, ReachesFullAndReturnsToZeroAtTheDocumentedRates) {
  InputDevice device;
  // 3 units per second: a third of a second (20 frames) from 0 to 1 and from 1 back to 0.
  EXPECT_NEAR(Hold(device, 1.0f, 10), 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(Hold(device, 1.0f, 10), 1.0f);
  EXPECT_FLOAT_EQ(Hold(device, 1.0f, 30), 1.0f) << "never beyond full";
  EXPECT_NEAR(Hold(device, 0.0f, 10), 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(Hold(device, 0.0f, 10), 0.0f);
  EXPECT_FLOAT_EQ(Hold(device, 0.0f, 10), 0.0f) << "rests at 0, no overshoot";
}

TEST(AxisSmoothing, PressingTheOtherWayStartsFromZero) {
  InputDevice device;
  Hold(device, 1.0f, 20);
  EXPECT_NEAR(Hold(device, -1.0f, 1), -kAxisSensitivity * kFrame, 1e-5f);
}

TEST(AxisSmoothing, AnExactValueHoldsUntilAKeyPresses) {
  InputDevice device;
  device.SetAxisValue(Axis::Vertical, 0.25f);
  for (int i = 0; i < 30; ++i) {
    device.BeginFrame();
    device.SetAxisTarget(Axis::Vertical, 0.0f);
    device.Advance(kFrame);
  }
  EXPECT_FLOAT_EQ(device.AxisValue(Axis::Vertical), 0.25f);
}

TEST(Pointer, DownAndUpAreTrueForExactlyOneFramePerPress) {
  InputDevice device;
  struct Frame {
    bool press, release;
    bool held, down, up;
  };
  const Frame frames[] = {
      {false, false, false, false, false},
      {true, false, true, true, false},    // pressed
      {false, false, true, false, false},  // still held: no second "down"
      {false, false, true, false, false},
      {false, true, false, false, true},  // released
      {false, false, false, false, false},
      {true, true, true, true, false},     // a tap inside one frame: down now, held for this frame,
      {false, false, false, false, true},  // and up in the next, never both in one frame
      {false, false, false, false, false},
  };
  int index = 0;
  for (const Frame& f : frames) {
    device.BeginFrame();
    if (f.press) device.PointerDown({10, 20});
    if (f.release) device.PointerUp({10, 20});
    EXPECT_EQ(device.Button(0), f.held) << "frame " << index;
    EXPECT_EQ(device.ButtonDown(0), f.down) << "frame " << index;
    EXPECT_EQ(device.ButtonUp(0), f.up) << "frame " << index;
    ++index;
  }
}

TEST(Pointer, ARepeatedPressWithoutReleaseIsNotASecondPress) {
  InputDevice device;
  device.BeginFrame();
  device.PointerDown({1, 1});
  device.PointerDown({2, 2});  // a second finger or a duplicate event
  EXPECT_EQ(device.PointerTransitions().size(), 1u);
  EXPECT_EQ(device.PointerPosition(), (Vec2{2, 2}));
}

TEST(FreeFunctions, ReadTheCurrentSystemAndRestWithoutOne) {
  EXPECT_EQ(Acceleration(), kRestAcceleration);
  EXPECT_FALSE(GetMouseButton(0));
  {
    InputSystem system;
    system.Device().SetAcceleration({0.1f, -1.0f, 0.0f});
    system.Device().SetTouchCount(2);
    EXPECT_EQ(Acceleration(), (Vec3{0.1f, -1.0f, 0.0f}));
    EXPECT_EQ(TouchCount(), 2);
  }
  EXPECT_EQ(TouchCount(), 0);
  EXPECT_FLOAT_EQ(GetAxis("Jump"), 0.0f);
  EXPECT_NE(PlatformId(), kPlatformEditorMac);
}

}  // namespace
}  // namespace tb::input
