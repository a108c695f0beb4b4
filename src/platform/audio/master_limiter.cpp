// SPDX-License-Identifier: MIT
#include "platform/audio/master_limiter.h"

#include <algorithm>
#include <cmath>

namespace tb {

MasterLimiter::MasterLimiter(const MasterLimiterDef& def)
    : ceiling_(std::pow(10.0f, def.ceilingDb / 20.0f)),
      lookAhead_(std::max(1, static_cast<int>(std::lround(def.lookAheadSeconds * def.sampleRate)))),
      window_(lookAhead_ + 1),
      releaseCoefficient_(1.0f - std::exp(-1.0f / std::max(1.0f, def.releaseSeconds * def.sampleRate))),
      delay_(size_t(window_) * 2, 0.0f),
      needed_(size_t(window_), 1.0f),
      minimums_(size_t(window_), 1.0f),
      minimumSum_(window_),
      minQueue_(size_t(window_), 0) {}

void MasterLimiter::Process(const float* in, float* out, int64_t frames) {
  // Rounding in the gains must not let a sample past the ceiling: aim a hair below it.
  const float aim = ceiling_ * 0.9999f;
  for (int64_t i = 0; i < frames; ++i) {
    const int slot = static_cast<int>(count_ % window_);
    const float left = in[2 * i], right = in[2 * i + 1];
    const float peak = std::max(std::fabs(left), std::fabs(right));
    const float need = peak > aim ? aim / peak : 1.0f;

    delay_[2 * slot] = left;
    delay_[2 * slot + 1] = right;
    needed_[slot] = need;

    // Minimum of the needed gains over the last window_ frames: drop what left the window, then
    // whatever the new gain undercuts.
    while (queueSize_ > 0 && minQueue_[queueHead_] <= count_ - window_) {
      queueHead_ = (queueHead_ + 1) % window_;
      --queueSize_;
    }
    while (queueSize_ > 0 && needed_[minQueue_[(queueHead_ + queueSize_ - 1) % window_] % window_] >= need) {
      --queueSize_;
    }
    minQueue_[(queueHead_ + queueSize_) % window_] = count_;
    ++queueSize_;
    const float minimum = needed_[minQueue_[queueHead_] % window_];

    // Average of the last window_ minimums: each covers the frame going out.
    minimumSum_ += double(minimum) - double(minimums_[slot]);
    minimums_[slot] = minimum;
    float average = static_cast<float>(minimumSum_ / window_);
    if (average > 1.0f - 1e-6f) average = 1.0f;  // back to rest (the running sum's rounding)

    gain_ = std::min(average, gain_ + (1.0f - gain_) * releaseCoefficient_);
    if (gain_ > 0.999f) gain_ = std::min(average, 1.0f);  // the last 0.01 dB of the release at once
    // Out goes the frame taken in lookAhead_ frames ago: every minimum in the average covers it.
    const int oldest = static_cast<int>((count_ + 1) % window_);
    out[2 * i] = delay_[2 * oldest] * gain_;
    out[2 * i + 1] = delay_[2 * oldest + 1] * gain_;
    ++count_;
  }
}

}  // namespace tb
