// SPDX-License-Identifier: MIT
// Round badge icons: pause, play, sound and music on and off. "Off" badges are grey and slashed.
#include <cmath>

#include "ui/paint.h"
#include "ui/sprites.h"

namespace tb::gen {
namespace {

using namespace palette;
// Two pixels above the middle of the 128-pixel picture, to leave room for the shadow: the disc
// ends at 62 + 58 = 120, and its shadow, 3 lower and blurred over 3, at 126.
constexpr V2 kCentre{64, 62};

Image Badge(bool on) {
  Image image(128, 128);
  auto disc = [](V2 p) { return CircleDistance(p, kCentre, 58); };
  PaintShadow(image, disc, {0, 3}, 3, 0.3f);
  PaintSolid(image, disc, on ? kOrangeDeep : kGreyDeep);
  // The face is 6 pixels smaller than the rim disc and sits 1 higher, so the rim shows 5 pixels at
  // the top and 7 at the bottom, which makes the badge look raised.
  PaintShape(
      image,
      [](V2 p) {
        return CircleDistance(p, {kCentre.x, kCentre.y - 1}, 52);
      },
      on ? VerticalGradient{Rgb(255, 204, 96), kOrange, 12, 112}
         : VerticalGradient{Rgb(220, 224, 232), kGrey, 12, 112});
  PaintSolid(
      image,
      [](V2 p) {
        // The larger of two distances is their overlap: inside the disc and above y = 54.
        return std::max(CircleDistance(p, {kCentre.x, kCentre.y - 1}, 48), p.y - 54);
      },
      kWhite, 0.25f);
  return image;
}

// The white glyph with a thin navy edge and a soft drop, so it reads on any background.
template <class Distance>
void Glyph(Image& image, Distance glyph) {
  PaintShadow(image, glyph, {0, 2}, 2, 0.25f);
  PaintSolid(
      image, [&](V2 p) { return glyph(p) - 1.5f; }, kNavy, 0.6f);
  PaintSolid(image, glyph, kWhite);
}

void Slash(Image& image) {
  auto slash = [](V2 p) { return SegmentDistance(p, {30, 96}, {98, 28}) - 6.0f; };
  PaintSolid(
      image, [&](V2 p) { return slash(p) - 3.5f; }, kWhite);
  PaintSolid(image, slash, kRed);
}

float Speaker(V2 p) {
  static const std::vector<V2> body = {{30, 50}, {44, 50}, {60, 36}, {60, 88}, {44, 74}, {30, 74}};
  // Taking 3 off the distance grows the outline by 3 pixels and rounds its corners.
  return PolygonDistance(p, body) - 3.0f;
}

float Waves(V2 p) {
  const float a = 0.8f;
  // With 4 pixels either side of the line, radii 14 and 27 give bands at 10 to 18 and 23 to 31, so
  // a 5-pixel gap separates the waves.
  const auto small = ArcPoints({60, 62}, 14, -a, a, 12), large = ArcPoints({60, 62}, 27, -a, a, 16);
  return std::min(PolylineDistance(p, small), PolylineDistance(p, large)) - 4.0f;
}

float Notes(V2 p) {
  const float heads =
      std::min(EllipseDistance(p, {46, 84}, 11, 8.5f, -0.35f), EllipseDistance(p, {82, 78}, 11, 8.5f, -0.35f));
  const float stems = std::min(SegmentDistance(p, {55, 82}, {55, 38}), SegmentDistance(p, {91, 76}, {91, 32})) - 3.5f;
  static const std::vector<V2> beam = {{52, 34}, {94, 26}, {94, 38}, {52, 46}};
  return std::min({heads, stems, PolygonDistance(p, beam) - 1.0f});
}

}  // namespace

Image PauseIcon() {
  Image image = Badge(true);
  Glyph(image, [](V2 p) {
    return std::min(RoundedBoxDistance(p, {51, 62}, {8, 24}, 4), RoundedBoxDistance(p, {77, 62}, {8, 24}, 4));
  });
  return image;
}

Image PlayIcon() {
  Image image = Badge(true);
  // The corners average to (64, 62), so the triangle balances on kCentre.
  static const std::vector<V2> triangle = {{50, 36}, {50, 88}, {92, 62}};
  Glyph(image, [](V2 p) { return PolygonDistance(p, triangle) - 4.0f; });
  return image;
}

Image SoundOnIcon() {
  Image image = Badge(true);
  // Subtracting -4 samples the shape 4 pixels further right, which moves the drawing 4 pixels
  // left.
  Glyph(image, [](V2 p) { return std::min(Speaker(p - V2{-4, 0}), Waves(p - V2{-4, 0})); });
  return image;
}

Image SoundOffIcon() {
  Image image = Badge(false);
  Glyph(image, [](V2 p) { return std::min(Speaker(p - V2{-4, 0}), Waves(p - V2{-4, 0})); });
  Slash(image);
  return image;
}

Image MusicOnIcon() {
  Image image = Badge(true);
  Glyph(image, [](V2 p) { return Notes(p - V2{-4, 0}); });
  return image;
}

Image MusicOffIcon() {
  Image image = Badge(false);
  Glyph(image, [](V2 p) { return Notes(p - V2{-4, 0}); });
  Slash(image);
  return image;
}

}  // namespace tb::gen
