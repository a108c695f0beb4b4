// SPDX-License-Identifier: MIT
// Smooth noise for textures and skies. The 2D kind repeats with a whole-number period so textures
// tile; the 3D kind is sampled on sky directions, so neighbouring cube faces agree at their edges.
#pragma once

#include <cstdint>

#include "gen/vec.h"

namespace tb::gen {

// Value noise in 0..1 that repeats every `periodX` x `periodY` units.
float TileNoise(float x, float y, int periodX, int periodY, uint32_t seed);
// Sum of `octaves` layers of TileNoise, each twice the frequency and half the weight; 0..1.
float TileFbm(float x, float y, int periodX, int periodY, int octaves, uint32_t seed);

// Value noise in 0..1 over 3D space.
float Noise3(V3 p, uint32_t seed);
float Fbm3(V3 p, int octaves, uint32_t seed);

}  // namespace tb::gen
