// SPDX-License-Identifier: MIT
// MasterLimiter: the last stage of the mix, so that however many sounds play at once no sample
// leaves the game above the ceiling.
//
// A look-ahead peak limiter on interleaved stereo: the signal is delayed by the look-ahead, and
// the gain for each sample is the average, over the look-ahead, of the smallest gain needed in the
// look-ahead before it. Every gain in that average is at most the one the sample needs, so the
// output never passes the ceiling, and the gain glides down over the look-ahead instead of
// stepping (no click). It comes back up slowly (the release). Below the ceiling the gain is exactly
// 1 and the samples come out unchanged, only later by the look-ahead.
//
// Reserves its buffers once; Process allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

namespace tb {

struct MasterLimiterDef {
  float ceilingDb = -1.0f;  // dBFS: no output sample exceeds this
  float lookAheadSeconds = 0.005f;
  float releaseSeconds = 0.1f;  // time constant of the gain's return to 1
  int sampleRate = 48000;       // Hz
};

class MasterLimiter {
 public:
  explicit MasterLimiter(const MasterLimiterDef& def = {});

  // Frames of delay between a frame going in and coming out.
  int LatencyFrames() const { return lookAhead_; }
  // The gain applied to the last frame out (1 while nothing is limited).
  float Gain() const { return gain_; }
  float Ceiling() const { return ceiling_; }  // linear

  // Limits `frames` stereo frames from `in` into `out` (the same buffer may be both). The output
  // lags the input by LatencyFrames(); the first frames out are the silence the limiter started with.
  void Process(const float* in, float* out, int64_t frames);

 private:
  float ceiling_;
  int lookAhead_;
  int window_;  // lookAhead_ + 1 frames
  float releaseCoefficient_;
  // Rings of window_ entries, indexed by the frame count modulo window_: the delay line (stereo),
  // the gain each input frame needs, and the minimum of the needed gains over the window ending there.
  std::vector<float> delay_;
  std::vector<float> needed_;
  std::vector<float> minimums_;
  double minimumSum_ = 0.0;
  // Frame counts of needed gains that rise from the front to the back: the front is the minimum.
  std::vector<int64_t> minQueue_;
  int queueHead_ = 0;
  int queueSize_ = 0;
  int64_t count_ = 0;  // frames taken in
  float gain_ = 1.0f;
};

}  // namespace tb
