// SPDX-License-Identifier: MIT
#include "sounds/sound_kit.h"

#include <cmath>

namespace tb::gen {

std::vector<float> WhiteNoise(size_t count, uint64_t seed) {
  Rng rng(seed);
  std::vector<float> out(count);
  for (float& x : out) x = rng.Bipolar();
  return out;
}

void AddPartial(std::vector<float>& out, size_t start, const Partial& partial, bool wrap) {
  const size_t n = out.size();
  if (n == 0) return;
  // e to the power -6.9 is about 0.001, hence 6.9 time constants: a decay of 0.1 s is rendered for
  // 0.69 s.
  const size_t length = Samples(partial.decay * 6.9f);  // -60 dB
  // At least one sample, so that a zero attack cannot divide by zero below; the first sample is
  // then still silent.
  const size_t attack = std::max<size_t>(1, Samples(partial.attack));
  const float step = kTwoPi * partial.hz / kSampleRate;
  const float fall = std::exp(-1.0f / (partial.decay * kSampleRate));
  float envelope = partial.amplitude;
  for (size_t i = 0; i < length; ++i) {
    size_t at = start + i;
    if (at >= n) {
      if (!wrap) break;
      // Modulo rather than a single subtraction, because a tail longer than the loop goes round
      // more than once and adds to itself on each pass.
      at %= n;
    }
    const float rise = i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f;
    out[at] += envelope * rise * std::sin(step * static_cast<float>(i));
    envelope *= fall;
  }
}

void AddNoiseBurst(std::vector<float>& out, size_t start, Biquad filter, float amplitude, float decay, uint64_t seed,
                   bool wrap) {
  const size_t n = out.size();
  if (n == 0) return;
  Rng rng(seed);
  const size_t length = Samples(decay * 6.9f);
  const float fall = std::exp(-1.0f / (decay * kSampleRate));
  float envelope = amplitude;
  for (size_t i = 0; i < length; ++i) {
    size_t at = start + i;
    if (at >= n) {
      if (!wrap) break;
      at %= n;
    }
    // The rise is a fixed 16 samples, whatever the decay, so the burst starts from zero: sample 0
    // is silent and sample 8 is at half height.
    const float rise = i < 16 ? static_cast<float>(i) / 16.0f : 1.0f;
    out[at] += envelope * rise * filter.Process(rng.Bipolar());
    envelope *= fall;
  }
}

void MixInto(std::vector<float>& a, const std::vector<float>& b, float gain) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) a[i] += gain * b[i];
}

}  // namespace tb::gen
