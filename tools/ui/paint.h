// SPDX-License-Identifier: MIT
// Painting antialiased shapes given by signed distance functions, with gradients, outlines,
// soft shadows and glossy spheres: the shared look of every sprite.
#pragma once

#include <vector>

#include "gen/image.h"
#include "gen/shapes.h"

namespace tb::gen {

// The palette of the game's interface.
namespace palette {
inline const V3 kSky = Rgb(72, 164, 255);
inline const V3 kSkyDeep = Rgb(34, 112, 226);
inline const V3 kNavy = Rgb(26, 52, 112);
inline const V3 kOrange = Rgb(255, 168, 44);
inline const V3 kOrangeDeep = Rgb(245, 112, 30);
inline const V3 kGold = Rgb(255, 214, 64);
inline const V3 kWhite = Rgb(255, 255, 255);
inline const V3 kCloud = Rgb(232, 242, 255);
inline const V3 kGrey = Rgb(178, 184, 196);
inline const V3 kGreyDeep = Rgb(128, 136, 152);
inline const V3 kRed = Rgb(232, 72, 72);
}  // namespace palette

// Paints the shape `distance(p)` (pixels, negative inside) with `color(p)` at `opacity`.
template <class Distance, class Color>
void PaintShape(Image& image, Distance distance, Color color, float opacity = 1.0f) {
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const V2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const float cover = Coverage(distance(p));
      if (cover > 0.0f) image.Over(x, y, color(p), cover * opacity);
    }
  }
}

template <class Distance>
void PaintSolid(Image& image, Distance distance, V3 color, float opacity = 1.0f) {
  PaintShape(
      image, distance, [&](V2) { return color; }, opacity);
}

// A soft shadow of the shape, moved by `offset` and blurred over `blur` pixels.
template <class Distance>
void PaintShadow(Image& image, Distance distance, V2 offset, float blur, float opacity) {
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const V2 p{static_cast<float>(x) + 0.5f - offset.x, static_cast<float>(y) + 0.5f - offset.y};
      const float cover = Smoothstep(blur, -blur, distance(p));
      if (cover > 0.0f) image.Over(x, y, palette::kNavy, cover * opacity);
    }
  }
}

// A vertical gradient between two colours over rows top..bottom.
struct VerticalGradient {
  V3 top, bottom;
  float from, to;  // rows
  V3 operator()(V2 p) const { return Mix(top, bottom, Clamp01((p.y - from) / (to - from))); }
};

// A shiny ball lit from the upper left.
void PaintSphere(Image& image, V2 centre, float radius, V3 base);

// Points of a star with `points` tips, pointing up.
std::vector<V2> StarPoints(V2 centre, float outer, float inner, int points);

// Distance to an ellipse (approximate, good for drawing), radii rx, ry, rotated by `radians`.
float EllipseDistance(V2 p, V2 centre, float rx, float ry, float radians);

}  // namespace tb::gen
