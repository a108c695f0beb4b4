// SPDX-License-Identifier: MIT
#include "platform/input/input_system.h"

#include <cmath>

#include "platform/core/engine.h"

namespace tb::input {
namespace {
// Runs input once per frame: the source fills the device, the device settles its values, and a
// calibration under way is fed the raw tilt. An accepted calibration becomes the new tilt settings
// and is passed to the callback. Systems form a stack through this pointer, each remembering the
// one it replaced.
InputSystem* gCurrent = nullptr;
}

InputSystem::InputSystem() : previous_(gCurrent) { gCurrent = this; }

InputSystem::~InputSystem() {
  // An older system destroyed first leaves the pointer alone, and the newer one still remembers
  // it, so systems should go in reverse order of creation.
  if (gCurrent == this) gCurrent = previous_;
}

InputSystem* InputSystem::Current() { return gCurrent; }

void InputSystem::OnInput() {
  InputFrame frame;
  if (Engine::HasCurrent()) {
    const Engine& engine = Engine::Current();
    frame.frame = engine.FrameCount();
    frame.unscaledSeconds = engine.UnscaledDeltaTime();
    frame.timeScale = engine.TimeScale();
  }
  Poll(frame);
}

void InputSystem::Poll(const InputFrame& frame) {
  device_.BeginFrame();
  if (source_) source_->Poll(device_, frame);
  device_.Advance(frame.unscaledSeconds, source_ && source_->DeliversFinalTilt());
  // Returning unless a measurement was running makes acceptance, and thus the callback, happen
  // once per calibration.
  if (calibration_.State() != TiltCalibration::Status::Measuring) return;
  // Fed the raw reading, so the settings in force do not distort the measured pose.
  calibration_.Feed(device_.RawAcceleration(), frame.unscaledSeconds);
  if (calibration_.State() != TiltCalibration::Status::Accepted) return;
  ComfortSettings settings = device_.Comfort().Settings();
  const TiltNeutral measured = calibration_.Neutral();
  const TiltNeutral standard = NeutralOf(kRestAcceleration);
  // The standard pose found again (a virtual device at rest) is no calibration at all: the
  // steering goes back to the fixed offset exactly.
  constexpr float kSameDegrees = 0.1f;
  settings.calibrated =
      std::fabs(measured.pitch - standard.pitch) > kSameDegrees || std::fabs(measured.roll) > kSameDegrees;
  settings.neutral = settings.calibrated ? measured : TiltNeutral{};
  // This frame's tilt was already computed in Advance, so the new level shows from the next frame.
  device_.Comfort().SetSettings(settings);
  if (onCalibrated_) onCalibrated_(settings);
}

void InputSystem::StartCalibration() {
  if (source_) source_->Recentre();
  calibration_.Start();
}

void InputSystem::OnApplicationPause(bool toBackground) {
  if (toBackground) {
    device_.Comfort().Suspend();
    calibration_.Cancel();
  } else {
    device_.Comfort().Resume();
  }
}

}  // namespace tb::input
