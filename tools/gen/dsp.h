// SPDX-License-Identifier: MIT
// Small signal-processing pieces shared by the sound and music generators.
#pragma once

#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace tb::gen {

constexpr int kSampleRate = 44100;  // Hz, every generated sound and track
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

inline float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }
inline float GainToDb(float gain) { return 20.0f * std::log10(gain); }
inline float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }
inline size_t Samples(double seconds) { return static_cast<size_t>(std::lround(seconds * kSampleRate)); }

// Biquad filter (RBJ cookbook forms), direct form I.
class Biquad {
 public:
  static Biquad LowPass(float hz, float q = 0.7071f);
  static Biquad HighPass(float hz, float q = 0.7071f);
  static Biquad BandPass(float hz, float q);  // 0 dB peak gain
  static Biquad Peaking(float hz, float q, float gainDb);
  static Biquad HighShelf(float hz, float q, float gainDb);

  float Process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }
  void Reset() { x1_ = x2_ = y1_ = y2_ = 0.0f; }

 private:
  static Biquad FromCoefficients(double b0, double b1, double b2, double a0, double a1, double a2);
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole low-pass, for smoothing and gentle tone shaping.
class OnePole {
 public:
  explicit OnePole(float hz = 1000.0f) { SetCutoff(hz); }
  void SetCutoff(float hz) { a_ = 1.0f - std::exp(-kTwoPi * hz / kSampleRate); }
  float Process(float x) { return y_ += a_ * (x - y_); }

 private:
  float a_ = 1.0f;
  float y_ = 0.0f;
};

// Runs a stateful filter over a loop as if it had been playing forever: one pass warms the state up
// with the end of the loop, the second pass writes the output, so the last sample leads into the first.
template <class Filter>
void FilterLoop(std::vector<float>& samples, Filter& filter) {
  for (float x : samples) filter.Process(x);
  for (float& x : samples) x = filter.Process(x);
}

float Peak(const std::vector<float>& samples);
// Scales the samples so that their peak sits at `peakDb` dBFS (silence is left alone).
void NormalisePeak(std::vector<float>& samples, float peakDb);
// Linear fades at the start and the end, so a one-shot starts and stops without a click.
void FadeEnds(std::vector<float>& samples, float inSeconds, float outSeconds);

}  // namespace tb::gen
