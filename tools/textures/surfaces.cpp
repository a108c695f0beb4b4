// SPDX-License-Identifier: MIT
// Floor tiles, planks, metal and the goal chequer.
#include <cmath>

#include "gen/noise.h"
#include "gen/rng.h"
#include "textures/textures.h"

namespace tb::gen {
namespace {

// Distance from coordinate v to the nearest multiple of `period`.
float ToGrid(float v, float period) {
  const float m = std::fmod(v, period);
  return std::min(m, period - m);
}

// Wood grain in a board: rings bent by noise, seen along the board (x), repeating every `size` pixels.
float Grain(float x, float y, int size, uint32_t seed) {
  const float bend = TileFbm(x / size * 3.0f, y / size * 6.0f, 3, 6, 4, seed);
  const float rings = 0.5f + 0.5f * std::sin((y * 0.22f + bend * 14.0f) * 2.0f);
  const float fibres = TileNoise(x / size * 64.0f, y * 0.7f, 64, 1 << 20, seed + 5);
  return 0.7f * rings + 0.3f * fibres;
}

}  // namespace

Image FloorTiles() {
  constexpr int kSize = 512, kTile = 128;
  Image image(kSize, kSize);
  const V3 cream = Rgb(242, 234, 216), blue = Rgb(192, 220, 246), grout = Rgb(160, 164, 174);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      const int tx = x / kTile, ty = y / kTile;
      V3 color = (tx + ty) % 2 ? blue : cream;
      color = color * (0.97f + 0.04f * HashUnit(Hash(static_cast<uint32_t>(tx), static_cast<uint32_t>(ty), 7)));
      color = color * (0.96f + 0.06f * TileFbm(fx / 64, fy / 64, kSize / 64, kSize / 64, 4, 71));
      const float edge = std::min(ToGrid(fx, kTile), ToGrid(fy, kTile));
      color = color * (0.9f + 0.1f * Smoothstep(2.0f, 9.0f, edge));  // soft bevel into the grout
      image.Set(x, y, Mix(grout, color, Smoothstep(2.0f, 3.5f, edge)));
    }
  }
  return image;
}

Image WoodPlanks() {
  constexpr int kSize = 512, kPlank = 64;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      const uint32_t plank = static_cast<uint32_t>(y / kPlank);
      const float tone = HashUnit(Hash(plank, 3));
      // Each row is one board as long as the texture, butted against its own copy somewhere along it.
      const float joint = HashUnit(Hash(plank, 4)) * kSize;
      const float alongFromJoint = std::fmod(fx - joint + kSize, static_cast<float>(kSize));
      const float grain = Grain(fx, fy + static_cast<float>(plank) * 37.0f, kSize, 100 + plank);
      V3 color = Mix(Rgb(226, 178, 118), Rgb(196, 140, 84), 0.35f * tone + 0.45f * grain);
      const float seam = ToGrid(fy, kPlank);
      const float end = std::min(alongFromJoint, static_cast<float>(kSize) - alongFromJoint);
      color = color * (0.86f + 0.14f * Smoothstep(1.0f, 5.0f, seam));
      color = Mix(Rgb(110, 70, 40), color, Smoothstep(0.8f, 1.8f, std::min(seam, end)));
      image.Set(x, y, color);
    }
  }
  return image;
}

Image MetalPlate() {
  constexpr int kSize = 256, kCell = 32;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      const float brushed = TileFbm(fx / kSize * 2.0f, fy / kSize * 96.0f, 2, 96, 3, 31);
      V3 color = Rgb(178, 188, 204) * (0.9f + 0.14f * brushed);
      // Tread: raised lozenges, turning a quarter each cell, lit from the top left.
      const int cx = x / kCell, cy = y / kCell;
      const float cell = kCell;
      const V2 local{std::fmod(fx, cell) - cell / 2.0f, std::fmod(fy, cell) - cell / 2.0f};
      const V2 turned = Rotate(local, (cx + cy) % 2 ? 0.785f : -0.785f);
      const float lozenge = Length(V2{turned.x / 11.0f, turned.y / 3.2f});
      if (lozenge < 1.0f) {
        const float slope = Rotate(local, 0.785f).y / kCell;  // the upper-left side catches the light
        color = color * (1.02f - 0.3f * slope);
      }
      color = color * (0.9f + 0.1f * Smoothstep(1.0f, 1.3f, lozenge) + 0.06f * (lozenge < 1.0f ? 1.0f : 0.0f));
      image.Set(x, y, {Clamp01(color.x), Clamp01(color.y), Clamp01(color.z)});
    }
  }
  return image;
}

Image GoalChecker() {
  constexpr int kSize = 256, kSquare = 32;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const bool dark = ((x / kSquare) + (y / kSquare)) % 2 == 1;
      const float sheen = 0.97f + 0.03f * TileNoise((x + 0.5f) / 32, (y + 0.5f) / 32, 8, 8, 5);
      image.Set(x, y, (dark ? Rgb(40, 56, 100) : Rgb(250, 250, 252)) * sheen);
    }
  }
  return image;
}

}  // namespace tb::gen
