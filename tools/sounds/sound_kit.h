// SPDX-License-Identifier: MIT
// Building blocks for the sound effects: noise, decaying partials and events placed on a loop.
#pragma once

#include <cstdint>
#include <vector>

#include "gen/dsp.h"
#include "gen/rng.h"

namespace tb::gen {

std::vector<float> WhiteNoise(size_t count, uint64_t seed);

// Adds a sine partial with an exponential decay starting at sample `start`, lasting until it has
// fallen 60 dB (or the end of the buffer). With `wrap`, samples past the end continue at the start:
// events near the end of a loop ring on into its beginning, as they would when it repeats.
struct Partial {
  float hz = 440.0f;       // Hz
  float amplitude = 1.0f;  // linear
  float decay = 0.1f;      // s, time constant of the decay
  float attack = 0.001f;   // s, linear rise that keeps the onset from clicking
};
void AddPartial(std::vector<float>& out, size_t start, const Partial& partial, bool wrap);

// Adds a burst of filtered noise: `filter` shapes it and `decay` (s) fades it out.
void AddNoiseBurst(std::vector<float>& out, size_t start, Biquad filter, float amplitude, float decay, uint64_t seed,
                   bool wrap);

// sin(2π k t / length) evaluated for sample i of a loop of n samples: modulations built from these
// repeat exactly once per loop, so the loop point stays seamless.
inline float LoopSine(size_t i, size_t n, int cycles, float phase = 0.0f) {
  // Whole cycles in integers first, so high tones keep an exact phase across the loop.
  const size_t turn = (static_cast<size_t>(cycles) * i) % n;
  return std::sin(kTwoPi * static_cast<float>(turn) / static_cast<float>(n) + phase);
}

// Mixes b into a with a gain (a keeps its length).
void MixInto(std::vector<float>& a, const std::vector<float>& b, float gain);

}  // namespace tb::gen
