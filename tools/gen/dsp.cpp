// SPDX-License-Identifier: MIT
#include "gen/dsp.h"

#include <algorithm>

namespace tb::gen {
namespace {

// Designs second-order filters from a frequency, a Q and, for some shapes, a gain, and adjusts the
// level and ends of sample buffers in place. The filter factories take their shared angle terms
// from Design and pass raw coefficients to FromCoefficients, which scales them for
// Biquad::Process.
struct Prototype {
  double w0, cosw, sinw, alpha;
};

Prototype Design(float hz, float q) {
  // The angle advanced per sample: 11025 Hz at 44100 gives pi/2. A q of zero would divide by zero
  // below.
  const double w0 = 2.0 * std::numbers::pi * hz / kSampleRate;
  return {w0, std::cos(w0), std::sin(w0), std::sin(w0) / (2.0 * q)};
}

}  // namespace

Biquad Biquad::FromCoefficients(double b0, double b1, double b2, double a0, double a1, double a2) {
  Biquad f;
  // Process has no a0 term, so every coefficient is divided by it here, in double before narrowing
  // to float.
  f.b0_ = static_cast<float>(b0 / a0);
  f.b1_ = static_cast<float>(b1 / a0);
  f.b2_ = static_cast<float>(b2 / a0);
  f.a1_ = static_cast<float>(a1 / a0);
  f.a2_ = static_cast<float>(a2 / a0);
  return f;
}

Biquad Biquad::LowPass(float hz, float q) {
  const auto p = Design(hz, q);
  return FromCoefficients((1 - p.cosw) / 2, 1 - p.cosw, (1 - p.cosw) / 2, 1 + p.alpha, -2 * p.cosw, 1 - p.alpha);
}

Biquad Biquad::HighPass(float hz, float q) {
  const auto p = Design(hz, q);
  return FromCoefficients((1 + p.cosw) / 2, -(1 + p.cosw), (1 + p.cosw) / 2, 1 + p.alpha, -2 * p.cosw, 1 - p.alpha);
}

Biquad Biquad::BandPass(float hz, float q) {
  const auto p = Design(hz, q);
  return FromCoefficients(p.alpha, 0, -p.alpha, 1 + p.alpha, -2 * p.cosw, 1 - p.alpha);
}

Biquad Biquad::Peaking(float hz, float q, float gainDb) {
  const auto p = Design(hz, q);
  // Divided by 40, not 20, because a acts twice, as alpha * a above and alpha / a below. At +6 dB
  // a is about 1.41, and the gain at hz is its square, about 2.
  const double a = std::pow(10.0, gainDb / 40.0);
  return FromCoefficients(1 + p.alpha * a, -2 * p.cosw, 1 - p.alpha * a, 1 + p.alpha / a, -2 * p.cosw, 1 - p.alpha / a);
}

Biquad Biquad::HighShelf(float hz, float q, float gainDb) {
  const auto p = Design(hz, q);
  const double a = std::pow(10.0, gainDb / 40.0);
  const double s = 2 * std::sqrt(a) * p.alpha;
  return FromCoefficients(a * ((a + 1) + (a - 1) * p.cosw + s), -2 * a * ((a - 1) + (a + 1) * p.cosw),
                          a * ((a + 1) + (a - 1) * p.cosw - s), (a + 1) - (a - 1) * p.cosw + s,
                          2 * ((a - 1) - (a + 1) * p.cosw), (a + 1) - (a - 1) * p.cosw - s);
}

float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float x : samples) peak = std::max(peak, std::abs(x));
  return peak;
}

void NormalisePeak(std::vector<float>& samples, float peakDb) {
  const float peak = Peak(samples);
  // Also covers an empty buffer, whose peak is 0.
  if (peak <= 0.0f) return;
  const float gain = DbToGain(peakDb) / peak;
  for (float& x : samples) x *= gain;
}

void FadeEnds(std::vector<float>& samples, float inSeconds, float outSeconds) {
  const size_t n = samples.size();
  const size_t in = std::min(n, Samples(inSeconds));
  const size_t out = std::min(n, Samples(outSeconds));
  for (size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
  // Counts back from the end, so the last sample becomes exactly 0. In a buffer shorter than both
  // fades together, they overlap and multiply.
  for (size_t i = 0; i < out; ++i) samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace tb::gen
