// SPDX-License-Identifier: MIT
#include "gen/noise.h"

#include "gen/rng.h"

namespace tb::gen {
namespace {

// Produces value noise by hashing whole-number lattice points to numbers in [0, 1) and blending
// the corners of the surrounding cell with a quintic fade. The 2D form wraps its lattice indices
// to a period, while the 3D form hashes them unwrapped. The fractal sums call the single-layer
// functions with a new seed offset per octave and divide by the summed weights. No state is kept,
// so equal arguments give equal values.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// The % operator keeps the sign of v, so with period 4 an index of -1 leaves -1 and is lifted to
// 3. The period must be positive.
int Wrap(int v, int period) {
  const int m = v % period;
  return m < 0 ? m + period : m;
}

float Lattice2(int x, int y, uint32_t seed) {
  return HashUnit(Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed));
}

float Lattice3(int x, int y, int z, uint32_t seed) {
  return HashUnit(Hash(static_cast<uint32_t>(x) * 0x8da6b343U ^ static_cast<uint32_t>(y) * 0xd8163841U ^
                       static_cast<uint32_t>(z) * 0xcb1ab31fU ^ seed * 0x9e3779b9U));
}

}  // namespace

float TileNoise(float x, float y, int periodX, int periodY, uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const float tx = Fade(x - fx), ty = Fade(y - fy);
  // The right-hand neighbour is wrapped too: with periodX 4, x = 3.5 blends columns 3 and 0, which
  // closes the seam.
  const int xa = Wrap(x0, periodX), xb = Wrap(x0 + 1, periodX);
  const int ya = Wrap(y0, periodY), yb = Wrap(y0 + 1, periodY);
  const float top = Mix(Lattice2(xa, ya, seed), Lattice2(xb, ya, seed), tx);
  const float bottom = Mix(Lattice2(xa, yb, seed), Lattice2(xb, yb, seed), tx);
  return Mix(top, bottom, ty);
}

float TileFbm(float x, float y, int periodX, int periodY, int octaves, uint32_t seed) {
  float sum = 0, weight = 0.5f, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += weight * TileNoise(x, y, periodX, periodY, seed + static_cast<uint32_t>(i) * 101U);
    total += weight;
    x *= 2;
    y *= 2;
    // Doubling the period along with the coordinates keeps each octave repeating over the same
    // distance in the caller's units.
    periodX *= 2;
    periodY *= 2;
    weight *= 0.5f;
  }
  return sum / total;
}

float Noise3(V3 p, uint32_t seed) {
  const float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
  const int x = static_cast<int>(fx), y = static_cast<int>(fy), z = static_cast<int>(fz);
  const float tx = Fade(p.x - fx), ty = Fade(p.y - fy), tz = Fade(p.z - fz);
  auto plane = [&](int zz) {
    const float a = Mix(Lattice3(x, y, zz, seed), Lattice3(x + 1, y, zz, seed), tx);
    const float b = Mix(Lattice3(x, y + 1, zz, seed), Lattice3(x + 1, y + 1, zz, seed), tx);
    return Mix(a, b, ty);
  };
  return Mix(plane(z), plane(z + 1), tz);
}

float Fbm3(V3 p, int octaves, uint32_t seed) {
  float sum = 0, weight = 0.5f, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += weight * Noise3(p, seed + static_cast<uint32_t>(i) * 131U);
    total += weight;
    // There is no period to preserve here, so the factor need not be whole.
    p = p * 2.03f;
    weight *= 0.5f;
  }
  return sum / total;
}

}  // namespace tb::gen
