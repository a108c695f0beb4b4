// SPDX-License-Identifier: MIT
// InputSystem: joins the frame loop and, at the start of every frame, has its source fill the
// device model that tb::input's free functions read.
//
//   tb::input::InputSystem input;           // becomes the current system
//   tb::input::SdlSource sdl;               // or a ScriptSource for `tiltball sim`
//   input.SetSource(&sdl);
//   engine.AddSystem(&input);               // add it before the UI system
#pragma once

#include <functional>

#include "platform/core/engine.h"
#include "platform/input/input_device.h"
#include "platform/input/source.h"
#include "platform/input/tilt_calibration.h"

namespace tb::input {

class InputSystem : public EngineSystem {
 public:
  // The newest system is the one tb::input reads; destroying it restores the previous one.
  InputSystem();
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // Not owned; null leaves the device at rest.
  void SetSource(InputSource* source) { source_ = source; }
  InputSource* Source() const { return source_; }

  InputDevice& Device() { return device_; }
  const InputDevice& Device() const { return device_; }

  // ---- tilt settings and calibration ----
  // The player's tilt settings (applied from the next frame on).
  void SetComfort(const ComfortSettings& settings) { device_.Comfort().SetSettings(settings); }
  const ComfortSettings& Comfort() const { return device_.Comfort().Settings(); }
  // Starts measuring the pose the player holds (the source recentres first).
  void StartCalibration();
  void CancelCalibration() { calibration_.Cancel(); }
  TiltCalibration::Status CalibrationState() const { return calibration_.State(); }
  // Called once per accepted calibration with the new settings, after they are applied (the
  // runtime stores them). Set at start-up.
  void SetOnCalibrated(std::function<void(const ComfortSettings&)> onCalibrated) {
    onCalibrated_ = std::move(onCalibrated);
  }
  bool HasTiltSensor() const { return source_ && source_->HasTiltSensor(); }

  // Polls the source for the engine's current frame.
  void OnInput() override;
  // Readings taken in the background do not reach the game; the first ones after it ease in.
  void OnApplicationPause(bool toBackground) override;
  // The same, for a frame described by hand (tests, tools without an engine).
  void Poll(const InputFrame& frame);

  static InputSystem* Current();

 private:
  InputSource* source_ = nullptr;
  InputDevice device_;
  TiltCalibration calibration_;
  std::function<void(const ComfortSettings&)> onCalibrated_;
  InputSystem* previous_ = nullptr;
};

}  // namespace tb::input
