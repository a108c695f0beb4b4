// SPDX-License-Identifier: MIT
#include "skies/sky_look.h"

#include <cmath>
#include <numbers>

#include "gen/noise.h"
#include "gen/rng.h"

namespace tb::gen {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

V3 SunDirection(const SkyLook& look) {
  const float e = look.sunElevation * kDegrees, a = look.sunAzimuth * kDegrees;
  return {std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)};
}

V3 Gradient(const SkyLook& look, V3 d) {
  if (d.y >= 0) return Mix(look.horizon, look.zenith, std::pow(d.y, look.gradientPower));
  return Mix(look.horizon, look.nadir, std::pow(-d.y, 0.45f));
}

// Cloud density seen in direction d, from a layer of noise projected onto a plane above.
float CloudDensity(const SkyLook& look, V3 d, float shiftX, float shiftZ) {
  const float lift = d.y + 0.12f;
  const float x = d.x / lift * look.cloudScale + shiftX, z = d.z / lift * look.cloudScale + shiftZ;
  const float n = Fbm3({x / look.cloudStretch, z, 0.5f}, 5, look.seed);
  return Smoothstep(1.0f - look.cloudCover - 0.12f, 1.0f - look.cloudCover + 0.18f, n);
}

// Stars: one candidate per cell of a 3D grid round the direction; those near the sphere shine.
// A star is smaller than half a cell, so only the cell and its neighbours on the near side of
// each axis (eight cells) can light a direction.
float Starlight(const SkyLook& look, V3 d, float& tint) {
  constexpr float kCells = 90.0f;
  const V3 q = d * kCells;
  const float fx = std::floor(q.x), fy = std::floor(q.y), fz = std::floor(q.z);
  const int cx = static_cast<int>(fx), cy = static_cast<int>(fy), cz = static_cast<int>(fz);
  const int sx = q.x - fx < 0.5f ? -1 : 1, sy = q.y - fy < 0.5f ? -1 : 1, sz = q.z - fz < 0.5f ? -1 : 1;
  float light = 0.0f;
  for (int dz : {0, sz}) {
    for (int dy : {0, sy}) {
      for (int dx : {0, sx}) {
        const uint32_t h = Hash(static_cast<uint32_t>(cx + dx), static_cast<uint32_t>(cy + dy),
                                static_cast<uint32_t>(cz + dz) ^ look.seed);
        if (HashUnit(h) > look.stars * 0.55f) continue;
        const V3 star{static_cast<float>(cx + dx) + HashUnit(Hash(h, 1)),
                      static_cast<float>(cy + dy) + HashUnit(Hash(h, 2)),
                      static_cast<float>(cz + dz) + HashUnit(Hash(h, 3))};
        const float distance = Length(q - star);
        const float magnitude = std::pow(HashUnit(Hash(h, 4)), 3.0f);  // few bright, many faint
        const float size = 0.16f + 0.14f * magnitude;
        const float shine = (0.35f + 0.9f * magnitude) * std::exp(-(distance * distance) / (size * size));
        if (shine > light) {
          light = shine;
          tint = HashUnit(Hash(h, 5));
        }
      }
    }
  }
  return light;
}

}  // namespace

V3 SkyColor(const SkyLook& look, V3 d) {
  const V3 sun = SunDirection(look);
  V3 color = Gradient(look, d);
  const float toSun = Dot(d, sun);
  const float angle = std::acos(std::clamp(toSun, -1.0f, 1.0f)) / kDegrees;

  // Warm light along the horizon on the sun's side (dusk and dawn).
  if (look.horizonWarmth > 0) {
    const float flat = std::pow(1.0f - std::min(1.0f, std::abs(d.y)), 6.0f);
    const float side = std::pow(0.5f + 0.5f * toSun, 2.5f);
    color = Mix(color, look.warmColor, Clamp01(look.horizonWarmth * flat * side));
  }

  // Night: stars and the milky band fade out toward the horizon's haze.
  if (look.stars > 0 && d.y > -0.05f) {
    float tint = 0.5f;
    const float fade = Smoothstep(-0.05f, 0.35f, d.y);
    const V3 band = Normalize({0.45f, 0.6f, -0.66f});
    const float across = Dot(d, band);
    const float milky = look.milkyWay * std::exp(-across * across / 0.05f) * Fbm3(d * 4.0f, 4, look.seed + 7) * fade;
    color = color + look.bandColor * (0.45f * milky);
    // Stars show against a dark sky only: the brighter the sky behind them, the fainter they are.
    const float luminance = 0.3f * color.x + 0.59f * color.y + 0.11f * color.z;
    const float contrast = Clamp01(1.0f - 1.6f * luminance);
    const float light = Starlight(look, d, tint) * fade * contrast * (1.0f + 2.0f * milky);
    const V3 starColor = Mix(V3{1.0f, 0.86f, 0.7f}, V3{0.75f, 0.85f, 1.0f}, tint);
    color = color + starColor * light;
  }

  // Sun (or moon) disc and halo.
  color = color + look.sunColor * (look.glow * std::exp(-angle / 10.0f) + 0.5f * look.glow * std::exp(-angle / 35.0f));
  const float disc = Smoothstep(look.sunRadius + 0.25f, look.sunRadius - 0.25f, angle);
  float discShown = disc;

  // Clouds, lit from the sun's side: thinner toward the light, darker underneath.
  if (look.cloudCover > 0 && d.y > 0.0f) {
    const float density = CloudDensity(look, d, 0, 0);
    if (density > 0.001f) {
      const float towardSun = CloudDensity(look, d, sun.x * 0.08f, sun.z * 0.08f);
      const float light = Clamp01(0.65f + 1.2f * (density - towardSun));
      V3 cloud = Mix(look.cloudShade, look.cloudLit, light);
      cloud = cloud + look.sunColor * (0.35f * look.glow * std::exp(-angle / 12.0f));
      const float opacity = density * Smoothstep(0.0f, 0.12f, d.y);
      color = Mix(color, cloud, opacity * 0.95f);
      discShown = disc * (1.0f - opacity);
    }
  }
  color = {Clamp01(color.x), Clamp01(color.y), Clamp01(color.z)};
  // The disc itself is the brightest thing in the sky, lighter than its halo.
  const V3 discColor = look.sunColor + (V3{1, 1, 1} - look.sunColor) * 0.6f;
  return Mix(color, discColor, discShown);
}

}  // namespace tb::gen
