// SPDX-License-Identifier: MIT
#include "platform/input/tilt_calibration.h"

#include <algorithm>

namespace tb::input {

void TiltCalibration::Start() {
  count_ = 0;
  elapsed_ = 0.0f;
  settleLeft_ = kCalibrationSettleSeconds;
  wobble_ = 0.0f;
  status_ = Status::Measuring;
}

void TiltCalibration::Feed(Vec3 raw, float seconds) {
  if (status_ != Status::Measuring) return;
  if (settleLeft_ > 0.0f) {
    settleLeft_ -= std::max(seconds, 0.0f);
    return;
  }
  if (count_ < kMaxSamples) samples_[count_++] = raw;
  elapsed_ += std::max(seconds, 0.0f);
  if (elapsed_ < kCalibrationSeconds && count_ < kMaxSamples) return;

  Vec3 sum{};
  for (int i = 0; i < count_; ++i) sum += samples_[i];
  const Vec3 mean = sum / static_cast<float>(count_);
  float farthest = 0.0f;
  for (int i = 0; i < count_; ++i) farthest = std::max(farthest, Distance(samples_[i], mean));
  wobble_ = farthest;
  // A pose that is moving would make its passing tilt the player's level; a reading far from 1 g
  // (the device being shaken or swung) says the same.
  const float length = mean.Length();
  if (farthest > kCalibrationSteadiness || length < 0.7f || length > 1.3f) {
    status_ = Status::Refused;
    return;
  }
  neutral_ = NeutralOf(mean);
  status_ = Status::Accepted;
}

}  // namespace tb::input
