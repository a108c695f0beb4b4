// SPDX-License-Identifier: MIT
// The master limiter on its own: what it lets through unchanged, what it holds under the ceiling,
// and how it lets go.
#include "platform/audio/master_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace tb::test {
namespace {

constexpr int kRate = 48000;

// `seconds` of stereo frames with both channels from `wave` (of time in s).
std::vector<float> Signal(double seconds, const std::function<float(double)>& wave) {
  std::vector<float> frames(size_t(seconds * kRate) * 2);
  for (size_t i = 0; i < frames.size() / 2; ++i) frames[2 * i] = frames[2 * i + 1] = wave(double(i) / kRate);
  return frames;
}

float Sine(double t, double amplitude, double hz = 440.0) { return float(amplitude * std::sin(2 * M_PI * hz * t)); }

TEST(MasterLimiter, HoldsEveryShapeOfOverloadUnderTheCeiling) {
  struct Row {
    const char* what;
    std::function<float(double)> wave;
  } rows[] = {
      {"a sine at four times full scale", [](double t) { return Sine(t, 4.0); }},
      {"a square jumping to 1", [](double t) { return std::fmod(t, 0.01) < 0.005 ? 1.0f : -1.0f; }},
      {"one spike of 8 in silence", [](double t) { return std::abs(t - 0.1) < 0.5 / kRate ? 8.0f : 0.0f; }},
      {"a quiet sine with loud bursts", [](double t) { return Sine(t, std::fmod(t, 0.2) < 0.01 ? 3.0 : 0.3); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    MasterLimiter limiter;
    std::vector<float> frames = Signal(0.5, row.wave);
    limiter.Process(frames.data(), frames.data(), int64_t(frames.size() / 2));
    float peak = 0.0f;
    for (float sample : frames) peak = std::max(peak, std::fabs(sample));
    EXPECT_LE(peak, limiter.Ceiling());
    EXPECT_NEAR(limiter.Ceiling(), std::pow(10.0f, -1.0f / 20.0f), 1e-6f);
  }
}

TEST(MasterLimiter, BelowTheCeilingTheSamplesComeOutUnchangedOnlyLater) {
  MasterLimiter limiter;
  const std::vector<float> in = Signal(0.2, [](double t) { return Sine(t, 0.85); });
  std::vector<float> out(in.size());
  limiter.Process(in.data(), out.data(), int64_t(in.size() / 2));
  const size_t lag = size_t(limiter.LatencyFrames()) * 2;
  for (size_t i = 0; i < lag; ++i) ASSERT_EQ(out[i], 0.0f) << "the silence it started with";
  for (size_t i = lag; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - lag]) << i;
}

TEST(MasterLimiter, GlidesDownBeforeALoudSoundAndBackUpAfterIt) {
  MasterLimiter limiter;
  // 0.3 s of a quiet sine, 0.1 s four times too loud, then the quiet sine for 1 s.
  std::vector<float> frames = Signal(1.4, [](double t) { return Sine(t, t >= 0.3 && t < 0.4 ? 4.0 : 0.25); });
  limiter.Process(frames.data(), frames.data(), int64_t(frames.size() / 2));
  // The gain never steps: between neighbouring frames it changes by a look-ahead's share at most.
  float largestStep = 0.0f;
  float previousGain = 1.0f;
  MasterLimiter probe;
  std::vector<float> one(2);
  for (size_t i = 0; i < frames.size() / 2; ++i) {
    const float v = float(i) / kRate >= 0.3 && float(i) / kRate < 0.4 ? 4.0f : 0.25f;
    one[0] = one[1] = v;  // a steady level: the gain is what the limiter applies
    probe.Process(one.data(), one.data(), 1);
    largestStep = std::max(largestStep, std::fabs(probe.Gain() - previousGain));
    previousGain = probe.Gain();
  }
  EXPECT_LT(largestStep, 1.0f / probe.LatencyFrames() + 1e-4f);
  EXPECT_EQ(probe.Gain(), 1.0f) << "a second after the burst nothing is held down any more";
  // The quiet sine right after the burst is held down a while (the release), then whole again.
  const auto peakBetween = [&](double from, double to) {
    float peak = 0.0f;
    for (size_t i = size_t(from * kRate); i < size_t(to * kRate); ++i) peak = std::max(peak, std::fabs(frames[2 * i]));
    return peak;
  };
  EXPECT_LT(peakBetween(0.41, 0.43), 0.2f);
  EXPECT_NEAR(peakBetween(1.3, 1.4), 0.25f, 1e-3f);
}

}  // namespace
}  // namespace tb::test
