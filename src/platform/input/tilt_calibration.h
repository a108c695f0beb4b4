// SPDX-License-Identifier: MIT
// TiltCalibration: "hold it how you like". After a quarter second to settle, averages the raw
// accelerometer over about half a second and offers the pose it found as the player's level one,
// unless the device moved meanwhile.
//
//   calibration.Start();
//   every frame: calibration.Feed(rawReading, frameSeconds);
//   calibration.State() == TiltCalibration::Status::Accepted -> calibration.Neutral()
//
// It works on whatever the sources report: a phone's accelerometer, a controller's motion sensor
// through the virtual tilting device, or the virtual device alone (which, at rest, reads the
// standard neutral pose, so calibrating there recentres).
#pragma once

#include <cstdint>

#include "common/vec.h"
#include "platform/input/tilt_comfort.h"

namespace tb::input {

inline constexpr float kCalibrationSeconds = 0.5f;
// s after the start that are not measured: the tap on the button shakes a phone in the hand.
inline constexpr float kCalibrationSettleSeconds = 0.25f;
// g: a reading farther than this from the average means the device was moving.
inline constexpr float kCalibrationSteadiness = 0.05f;

class TiltCalibration {
 public:
  enum class Status : uint8_t { Idle, Measuring, Accepted, Refused };

  // Starts a new measurement (forgets any result before it).
  void Start();
  // One frame's raw reading; does nothing unless measuring.
  void Feed(Vec3 raw, float seconds);
  void Cancel() { status_ = Status::Idle; }

  Status State() const { return status_; }
  // The measured pose (valid once Accepted).
  TiltNeutral Neutral() const { return neutral_; }
  // How far the farthest reading lay from the average (g), of the last finished measurement.
  float Wobble() const { return wobble_; }

 private:
  static constexpr int kMaxSamples = 240;  // 0.5 s at up to 480 frames per second
  Vec3 samples_[kMaxSamples]{};
  int count_ = 0;
  float elapsed_ = 0.0f;
  float settleLeft_ = 0.0f;
  Status status_ = Status::Idle;
  TiltNeutral neutral_{};
  float wobble_ = 0.0f;
};

}  // namespace tb::input
