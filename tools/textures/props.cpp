// SPDX-License-Identifier: MIT
// The crate and the jump pad.
#include <cmath>

#include "gen/noise.h"
#include "gen/rng.h"
#include "gen/shapes.h"
#include "textures/textures.h"

namespace tb::gen {
namespace {

// `along` and `across` set the direction of the rings, while the fibres use x and y directly and
// ignore it. With a constant bend, the sine repeats every 4 pi, about 12.6 units of `across`.
V3 Wood(float x, float y, float along, float across, uint32_t seed, V3 light, V3 dark) {
  const float bend = TileFbm(along / 64.0f, across / 16.0f, 4, 16, 3, seed);
  const float rings = 0.5f + 0.5f * std::sin((across * 0.25f + bend * 12.0f) * 2.0f);
  const float fibres = TileNoise(x / 4.0f, y / 4.0f, 64, 64, seed + 9);
  return Mix(light, dark, 0.45f * rings + 0.2f * fibres);
}

}  // namespace

Image Crate() {
  constexpr int kSize = 256;
  constexpr float kFrame = 30.0f;
  Image image(kSize, kSize);
  const V2 a{kFrame, kSize - kFrame}, b{kSize - kFrame, kFrame};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      const int board = x / 64;
      // The boards run vertically, with fy as `along`; x / 64 gives seeds 200 to 203, one for each
      // board, so the grain breaks at the seams.
      V3 color = Wood(fx, fy, fy, fx, 200 + static_cast<uint32_t>(board), Rgb(214, 160, 96), Rgb(170, 112, 60));
      color = color * (0.85f + 0.15f * Smoothstep(0.0f, 3.0f, std::fmod(fx, 64.0f)));
      const float edge = std::min({fx, fy, kSize - fx, kSize - fy});
      const float brace = SegmentDistance({fx, fy}, a, b) - 16.0f;
      // The frame is tested first, so it covers the brace where they overlap. Passing `edge` or
      // `brace` as `across` makes the rings follow the length of each piece.
      if (edge < kFrame || brace < 0) {
        const bool frame = edge < kFrame;
        color = frame ? Wood(fx, fy, fx + fy, edge, 300, Rgb(236, 190, 124), Rgb(196, 140, 80))
                      : Wood(fx, fy, fx - fy, brace, 301, Rgb(230, 182, 116), Rgb(190, 132, 74));
        // Depth inside the piece from its nearer side: on the frame, an edge of 27 gives min(27,
        // 3) = 3, so both sides darken alike.
        const float bevel = frame ? std::min(edge, kFrame - edge) : -brace;
        color = color * (0.8f + 0.2f * Smoothstep(0.0f, 4.0f, bevel));
      }
      // Nails at the frame corners.
      for (V2 nail : {V2{15, 15}, V2{kSize - 15.0f, 15}, V2{15, kSize - 15.0f}, V2{kSize - 15.0f, kSize - 15.0f}}) {
        const float d = Length(V2{fx, fy} - nail);
        if (d < 4.5f) color = Mix(Rgb(90, 96, 110), Rgb(200, 206, 216), Clamp01(1.0f - d / 4.5f));
      }
      image.Set(x, y, color);
    }
  }
  return image;
}

Image JumpPad() {
  constexpr int kSize = 256;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const V2 p{x + 0.5f, y + 0.5f};
      V3 color = Mix(Rgb(255, 208, 70), Rgb(255, 160, 40), p.y / kSize);
      // Border of diagonal stripes.
      const float edge = std::min({p.x, p.y, kSize - p.x, kSize - p.y});
      if (edge < 18.0f) {
        const bool stripe = std::fmod(p.x + p.y, 32.0f) < 16.0f;
        color = stripe ? Rgb(250, 250, 252) : Rgb(245, 110, 40);
      }
      // Three chevrons pointing up the texture.
      for (int k = 0; k < 3; ++k) {
        // The tips sit at y = 58, 110 and 162, and the arms end 44 lower, so the last chevron's
        // arms end at 206, clear of the border that starts at 238.
        const float top = 58.0f + 52.0f * k;
        const float d = PolylineDistance(p, {{70, top + 44}, {128, top}, {186, top + 44}}) - 10.0f;
        color = Mix(color, Rgb(26, 52, 112), Coverage(d + 3.0f) * 0.9f);
        color = Mix(color, Rgb(255, 255, 255), Coverage(d));
      }
      image.Set(x, y, color);
    }
  }
  return image;
}

}  // namespace tb::gen
