// SPDX-License-Identifier: MIT
// From a score to a finished stereo loop: notes rendered and panned, effects, loudness and peak.
#pragma once

#include <cstdint>

#include "music/effects.h"
#include "music/score.h"

namespace tb::gen {

// Renders every note of one loop. Notes that ring past the end continue at the start.
Stereo Mixdown(const Score& score, uint64_t seed);

// Brings the loop to `targetLufs` with every sample within `ceilingDb` dBFS; returns the loudness reached.
double Master(Stereo& mix, double targetLufs, float ceilingDb);

}  // namespace tb::gen
