// SPDX-License-Identifier: MIT
// The five worlds' floor tops and slab sides. Floor tops tile seamlessly and cover 4 m of floor
// (a 512 picture); slab sides vary only down the picture (v runs from a floor's top edge to its
// bottom on every side face), so a slab of any length shows level bands.
#include <cmath>

#include "gen/noise.h"
#include "gen/rng.h"
#include "textures/textures.h"

namespace tb::gen {
namespace {

constexpr int kFloorSize = 512;

float ToGrid(float v, float period) {
  const float m = std::fmod(v, period);
  return std::min(m, period - m);
}

// Per-tile tone and a little tiling noise, the same habits as the first floor.
V3 Weathered(V3 color, float fx, float fy, uint32_t tile, uint32_t seed) {
  color = color * (0.96f + 0.06f * HashUnit(Hash(tile, seed)));
  return color * (0.95f + 0.08f * TileFbm(fx / 64, fy / 64, kFloorSize / 64, kFloorSize / 64, 4, seed + 1));
}

}  // namespace

Image MeadowFloor() {
  constexpr int kTile = 128;
  Image image(kFloorSize, kFloorSize);
  const V3 cream = Rgb(240, 232, 204), leaf = Rgb(158, 204, 112), grout = Rgb(112, 132, 92);
  for (int y = 0; y < kFloorSize; ++y) {
    for (int x = 0; x < kFloorSize; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      const int tx = x / kTile, ty = y / kTile;
      V3 color = Weathered((tx + ty) % 2 ? leaf : cream, fx, fy, static_cast<uint32_t>(tx * 7 + ty), 11);
      const float edge = std::min(ToGrid(fx, kTile), ToGrid(fy, kTile));
      color = color * (0.9f + 0.1f * Smoothstep(2.0f, 9.0f, edge));
      image.Set(x, y, Mix(grout, color, Smoothstep(2.0f, 3.5f, edge)));
    }
  }
  return image;
}

Image CanyonFloor() {
  // Sandstone blocks two tiles long in running bond, warm and dusty.
  constexpr int kRow = 128, kBlock = 256;
  Image image(kFloorSize, kFloorSize);
  const V3 sand = Rgb(236, 196, 138), rust = Rgb(214, 156, 100), joint = Rgb(140, 92, 64);
  for (int y = 0; y < kFloorSize; ++y) {
    for (int x = 0; x < kFloorSize; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      const int row = y / kRow;
      const float shifted = std::fmod(fx + (row % 2) * kBlock * 0.5f, static_cast<float>(kFloorSize));
      const int block = static_cast<int>(shifted) / kBlock;
      const uint32_t id = static_cast<uint32_t>(row * 5 + block);
      V3 color = Mix(sand, rust, 0.5f * HashUnit(Hash(id, 21)) + 0.35f * TileFbm(fx / 32, fy / 128, 16, 4, 3, 22));
      color = Weathered(color, fx, fy, id, 23);
      const float edge = std::min(ToGrid(shifted, kBlock), ToGrid(fy, kRow));
      color = color * (0.88f + 0.12f * Smoothstep(2.0f, 10.0f, edge));
      image.Set(x, y, Mix(joint, color, Smoothstep(2.5f, 4.0f, edge)));
    }
  }
  return image;
}

Image FrostFloor() {
  // Ice panes, white and pale cyan, with frost streaks across them and bright seams.
  constexpr int kTile = 128;
  Image image(kFloorSize, kFloorSize);
  const V3 snow = Rgb(240, 249, 255), ice = Rgb(190, 228, 244), seam = Rgb(150, 196, 222);
  for (int y = 0; y < kFloorSize; ++y) {
    for (int x = 0; x < kFloorSize; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      const int tx = x / kTile, ty = y / kTile;
      V3 color = Weathered((tx + ty) % 2 ? ice : snow, fx, fy, static_cast<uint32_t>(tx * 5 + ty), 31);
      const float streak = TileFbm((fx + fy) / 16.0f, (fx - fy) / 64.0f, 32, 8, 3, 32);
      color = Mix(color, Rgb(255, 255, 255), 0.35f * Smoothstep(0.55f, 0.8f, streak));
      const float edge = std::min(ToGrid(fx, kTile), ToGrid(fy, kTile));
      image.Set(x, y, Mix(seam, color, Smoothstep(1.5f, 3.0f, edge)));
    }
  }
  return image;
}

Image RuinsFloor() {
  // Worn grey-green flagstones of uneven sizes with moss in the joints.
  Image image(kFloorSize, kFloorSize);
  const V3 stone = Rgb(160, 164, 146), dark = Rgb(124, 130, 116), moss = Rgb(86, 128, 58);
  constexpr int kCells = 4;  // flagstones per side, their corners pushed about by noise
  const float cell = static_cast<float>(kFloorSize) / kCells;
  for (int y = 0; y < kFloorSize; ++y) {
    for (int x = 0; x < kFloorSize; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      // Nearest and second nearest jittered centres (a tiling Voronoi pattern).
      float best = 1e9f, second = 1e9f;
      uint32_t owner = 0;
      const int cx = static_cast<int>(fx / cell), cy = static_cast<int>(fy / cell);
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int gx = cx + dx, gy = cy + dy;
          const uint32_t wx = static_cast<uint32_t>((gx + kCells) % kCells),
                         wy = static_cast<uint32_t>((gy + kCells) % kCells);
          const uint32_t h = Hash(wx, wy, 41);
          const V2 centre{(gx + 0.2f + 0.6f * HashUnit(Hash(h, 1))) * cell,
                          (gy + 0.2f + 0.6f * HashUnit(Hash(h, 2))) * cell};
          const float d = Length(V2{fx, fy} - centre);
          if (d < best) {
            second = best;
            best = d;
            owner = h;
          } else if (d < second) {
            second = d;
          }
        }
      }
      const float joint = (second - best) * 0.5f;
      V3 color = Mix(stone, dark, 0.6f * HashUnit(owner) + 0.3f * TileFbm(fx / 32, fy / 32, 16, 16, 3, 42));
      color = Weathered(color, fx, fy, owner, 43);
      color = color * (0.85f + 0.15f * Smoothstep(2.0f, 12.0f, joint));
      const float mossy = Smoothstep(0.35f, 0.7f, TileFbm(fx / 64, fy / 64, 8, 8, 4, 44));
      color = Mix(color, moss, 0.45f * mossy * (1.0f - Smoothstep(3.0f, 16.0f, joint)));
      image.Set(x, y, Mix(moss * 0.7f, color, Smoothstep(2.0f, 4.0f, joint)));
    }
  }
  return image;
}

Image NightFloor() {
  // Dark slate panels with glowing cyan seams, and a thin inner line on every panel.
  constexpr int kTile = 128;
  Image image(kFloorSize, kFloorSize);
  const V3 slate = Rgb(52, 58, 86), deep = Rgb(40, 44, 70), glow = Rgb(90, 236, 255);
  for (int y = 0; y < kFloorSize; ++y) {
    for (int x = 0; x < kFloorSize; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      const int tx = x / kTile, ty = y / kTile;
      V3 color = Weathered((tx + ty) % 2 ? deep : slate, fx, fy, static_cast<uint32_t>(tx * 3 + ty * 11), 51);
      const float edge = std::min(ToGrid(fx, kTile), ToGrid(fy, kTile));
      const float inner = std::abs(edge - 18.0f);
      color = Mix(color, glow * 0.55f, 0.6f * (1.0f - Smoothstep(0.5f, 1.5f, inner)));
      image.Set(x, y, Mix(glow, color, Smoothstep(2.0f, 5.0f, edge)));
    }
  }
  return image;
}

namespace {

// A slab side: a lip of `lip` colour along the top, then bands from `upper` to `lower`.
Image Side(V3 lip, V3 upper, V3 lower, float lipShare, uint32_t seed) {
  constexpr int kWidth = 64, kHeight = 256;
  Image image(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    const float v = (y + 0.5f) / kHeight;
    // Strata: a few uneven bands, darker down the side (which also reads as shade under the edge).
    const float band = TileNoise(0.5f, v * 7.0f, 1, 7, seed);
    V3 rock = Mix(upper, lower, Smoothstep(lipShare, 1.0f, v)) * (0.9f + 0.16f * band);
    const V3 color = v < lipShare ? lip * (1.0f - 0.25f * Smoothstep(lipShare * 0.6f, lipShare, v)) : rock;
    for (int x = 0; x < kWidth; ++x) image.Set(x, y, {Clamp01(color.x), Clamp01(color.y), Clamp01(color.z)});
  }
  return image;
}

}  // namespace

Image MeadowSide() { return Side(Rgb(96, 164, 70), Rgb(156, 116, 80), Rgb(96, 70, 52), 0.14f, 61); }
Image CanyonSide() { return Side(Rgb(222, 150, 96), Rgb(194, 104, 70), Rgb(130, 62, 50), 0.08f, 62); }
Image FrostSide() { return Side(Rgb(246, 252, 255), Rgb(130, 182, 220), Rgb(64, 104, 156), 0.16f, 63); }
Image RuinsSide() { return Side(Rgb(84, 124, 52), Rgb(124, 126, 114), Rgb(70, 72, 70), 0.12f, 64); }
Image NightSide() { return Side(Rgb(236, 70, 206), Rgb(58, 56, 92), Rgb(30, 30, 52), 0.05f, 65); }

}  // namespace tb::gen
