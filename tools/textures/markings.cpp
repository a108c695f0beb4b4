// SPDX-License-Identifier: MIT
// The visual language of the gimmicks and the baked shade of the stage kit: arrows on what
// moves, stripes on what sweeps, cracks on what falls, streams in the wind, the switches' signs,
// the goal's beacon and the soft shade where a floor meets a wall.
#include <cmath>
#include <numbers>

#include "gen/noise.h"
#include "gen/rng.h"
#include "gen/shapes.h"
#include "textures/textures.h"

namespace tb::gen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Straight (not premultiplied) colour and opacity.
void SetStraight(Image& image, int x, int y, V3 color, float alpha) {
  const float a = Clamp01(alpha);
  image.At(x, y) = {color.x * a, color.y * a, color.z * a, a};
}

// A chevron pointing along `dir` (picture axes, y down) at `tip`, `size` pixels across.
float ChevronDistance(V2 p, V2 tip, V2 dir, float size) {
  const V2 side{-dir.y, dir.x};
  const V2 back = tip - dir * (size * 0.5f);
  return PolylineDistance(p, {back + side * (size * 0.5f), tip, back - side * (size * 0.5f)}) - size * 0.12f;
}

// An amber deck with a hazard-striped border and dark chevrons along `dir` (both ways when `both`).
Image ArrowPlate(V2 dir, bool both) {
  constexpr int kSize = 256;
  Image image(kSize, kSize);
  const V2 centre{kSize / 2.0f, kSize / 2.0f};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const V2 p{x + 0.5f, y + 0.5f};
      V3 color = Rgb(255, 190, 64) * (0.94f + 0.08f * TileNoise(p.x / 16, p.y / 16, 16, 16, 81));
      const float edge = std::min({p.x, p.y, kSize - p.x, kSize - p.y});
      if (edge < 22.0f) color = std::fmod(p.x + p.y, 40.0f) < 20.0f ? Rgb(30, 30, 36) : Rgb(255, 206, 40);
      float d = 1e9f;
      for (int k = 0; k < 2; ++k) {
        const float reach = (both ? 52.0f : 26.0f) + 40.0f * k;
        d = std::min(d, ChevronDistance(p, centre + dir * reach, dir, 54.0f));
        if (both) d = std::min(d, ChevronDistance(p, centre - dir * reach, dir * -1.0f, 54.0f));
      }
      if (!both) d = std::min(d, ChevronDistance(p, centre - dir * 14.0f, dir, 54.0f));
      color = Mix(color, Rgb(28, 36, 70), Coverage(d));
      image.Set(x, y, color);
    }
  }
  return image;
}

}  // namespace

// World +x is picture +x and world +z is picture -y on a top face (v runs from +z to -z).
Image PlatformArrowsX() { return ArrowPlate({1, 0}, true); }
Image PlatformArrowsZ() { return ArrowPlate({0, -1}, true); }
Image PlatformArrowPosX() { return ArrowPlate({1, 0}, false); }
Image PlatformArrowNegX() { return ArrowPlate({-1, 0}, false); }
Image PlatformArrowPosZ() { return ArrowPlate({0, -1}, false); }
Image PlatformArrowNegZ() { return ArrowPlate({0, 1}, false); }

Image PlatformLift() {
  // A lift: nested squares and a bar across, amber on dark, so it reads as "this goes up".
  constexpr int kSize = 256;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const V2 p{x + 0.5f, y + 0.5f};
      const float edge = std::min({p.x, p.y, kSize - p.x, kSize - p.y});
      V3 color = std::fmod(edge, 36.0f) < 18.0f ? Rgb(255, 190, 64) : Rgb(40, 40, 48);
      if (edge > 100.0f) color = Rgb(255, 206, 40);
      image.Set(x, y, color);
    }
  }
  return image;
}

namespace {

// Curved arrows round a turntable's top, turning clockwise seen from above when `clockwise`.
Image TurnArrows(bool clockwise) {
  constexpr int kSize = 256;
  Image image(kSize, kSize);
  const V2 centre{kSize / 2.0f, kSize / 2.0f};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const V2 p{x + 0.5f, y + 0.5f};
      const V2 r = p - centre;
      const float radius = Length(r);
      V3 color = Mix(Rgb(64, 186, 176), Rgb(40, 150, 144), Smoothstep(20.0f, 128.0f, radius));
      // Three arcs with a head each, on a ring at 0.7 of the radius.
      float angle = std::atan2(r.y, r.x);  // picture axes: y down, so increasing angle is clockwise on screen
      if (!clockwise) angle = -angle;
      const float sector = std::fmod(angle + 4.0f * kPi, 2.0f * kPi / 3.0f) / (2.0f * kPi / 3.0f);  // 0..1 along an arc
      const float ring = std::abs(radius - 88.0f);
      float d = ring - 9.0f;
      if (sector > 0.72f) d = 1e9f;  // the gap before the next arc
      // The head: a widening towards the end of the arc.
      const float head = (sector - 0.52f) / 0.2f;
      if (head > 0.0f && head < 1.0f) d = std::min(d, ring - 24.0f * (1.0f - head));
      color = Mix(color, Rgb(250, 252, 246), Coverage(d));
      if (radius > 121.0f) color = Mix(color, Rgb(250, 252, 246), Smoothstep(121.0f, 124.0f, radius));
      image.Set(x, y, color);
    }
  }
  return image;
}

}  // namespace

Image TurnClockwise() { return TurnArrows(true); }
Image TurnAnticlockwise() { return TurnArrows(false); }

Image BarStripes() {
  // Diagonal magenta and white stripes for a 6 m x 0.5 m beam: twelve turns along u, one down v,
  // so on the beam they lean at about 45 degrees.
  constexpr int kWidth = 512, kHeight = 64;
  Image image(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const float u = (x + 0.5f) / kWidth, v = (y + 0.5f) / kHeight;
      const float f = std::fmod(12.0f * u + v, 1.0f);
      const float stripe = Smoothstep(0.47f, 0.5f, f) - Smoothstep(0.97f, 1.0f, f);
      image.Set(x, y, Mix(Rgb(222, 46, 128), Rgb(252, 246, 250), stripe));
    }
  }
  return image;
}

Image CrackedTile() {
  // A clay tile broken by dark cracks that branch from the middle: the floor that falls.
  constexpr int kSize = 256;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const V2 p{x + 0.5f, y + 0.5f};
      V3 color = Rgb(232, 184, 132) * (0.9f + 0.14f * TileFbm(p.x / 32, p.y / 32, 8, 8, 4, 91));
      // Cracks: the edges of a jittered cell pattern, wobbled by noise.
      const V2 q{p.x + 10.0f * TileNoise(p.x / 24, p.y / 24, 11, 11, 92),
                 p.y + 10.0f * TileNoise(p.y / 24, p.x / 24, 11, 11, 93)};
      float best = 1e9f, second = 1e9f;
      for (int k = 0; k < 9; ++k) {
        const float a = 2.0f * kPi * k / 9.0f + 0.4f * HashUnit(Hash(k, 94));
        const float r = k == 0 ? 0.0f : 60.0f + 50.0f * HashUnit(Hash(k, 95));
        const V2 c{kSize / 2.0f + r * std::cos(a), kSize / 2.0f + r * std::sin(a)};
        const float d = Length(q - c);
        if (d < best) {
          second = best;
          best = d;
        } else if (d < second) {
          second = d;
        }
      }
      const float crack = (second - best) * 0.5f;
      color = Mix(Rgb(70, 44, 30), color, Smoothstep(1.0f, 3.0f, crack));
      const float edge = std::min({p.x, p.y, kSize - p.x, kSize - p.y});
      color = color * (0.8f + 0.2f * Smoothstep(0.0f, 10.0f, edge));
      image.Set(x, y, color);
    }
  }
  return image;
}

Image WindStream() {
  // Soft rising streaks for a blower's column: brightest low down, gone at the top. u runs round
  // the column (it repeats), v from the top (0) to the bottom (1).
  constexpr int kSize = 256;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
      const float streaks = TileFbm(u * 24.0f, v * 2.0f + 0.3f * TileNoise(u * 8.0f, 0.5f, 8, 1, 101), 24, 2, 3, 102);
      const float alpha = (0.12f + 0.55f * Smoothstep(0.45f, 0.8f, streaks)) * Smoothstep(0.0f, 0.6f, v) *
                          (1.0f - 0.5f * Smoothstep(0.9f, 1.0f, v));
      SetStraight(image, x, y, Mix(Rgb(200, 236, 255), Rgb(255, 255, 255), streaks), alpha);
    }
  }
  return image;
}

namespace {

// A floor switch's sign: a ring with an arrow pointing down at the switch ("press here"), or,
// pressed, a filled disc with a tick. White with a dark outline; the sign's colour tints it.
Image SwitchSign(bool pressed) {
  constexpr int kSize = 128;
  Image image(kSize, kSize);
  const V2 centre{kSize / 2.0f, kSize / 2.0f};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const V2 p{x + 0.5f, y + 0.5f};
      float shape;   // signed distance of the white symbol
      float hollow;  // distance of what is cut out of it (dark)
      if (pressed) {
        shape = CircleDistance(p, centre, 56.0f);
        hollow = PolylineDistance(p, {{36, 66}, {56, 86}, {94, 44}}) - 8.0f;
      } else {
        shape = std::abs(CircleDistance(p, centre, 48.0f)) - 8.0f;
        const float arrow = std::min(SegmentDistance(p, {64, 30}, {64, 84}) - 8.0f,
                                     PolylineDistance(p, {{42, 66}, {64, 90}, {86, 66}}) - 8.0f);
        shape = std::min(shape, arrow);
        hollow = 1e9f;
      }
      const float outline = shape - 5.0f;
      V3 color = Rgb(255, 255, 255);
      float alpha = Coverage(outline);
      color = Mix(Rgb(20, 22, 34), color, Coverage(shape));
      color = Mix(color, Rgb(20, 22, 34), Coverage(hollow));
      SetStraight(image, x, y, color, alpha);
    }
  }
  return image;
}

}  // namespace

Image SwitchIdle() { return SwitchSign(false); }
Image SwitchPressed() { return SwitchSign(true); }

Image Beacon() {
  // The goal's column of light: strong at its foot, fading upward, with faint rings that rise.
  constexpr int kWidth = 16, kHeight = 256;
  Image image(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    const float v = (y + 0.5f) / kHeight;  // 0 at the top
    const float rings = 0.8f + 0.2f * std::sin(v * 40.0f * kPi);
    const float alpha = (0.08f + 0.5f * std::pow(v, 2.2f)) * rings;
    for (int x = 0; x < kWidth; ++x) SetStraight(image, x, y, Rgb(255, 255, 255), alpha);
  }
  return image;
}

Image EdgeShade() {
  // Baked shade where a floor meets a wall: black, darkest at v = 0 (against the wall), gone at 1.
  constexpr int kWidth = 8, kHeight = 64;
  Image image(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    const float v = (y + 0.5f) / kHeight;
    const float alpha = 0.42f * (1.0f - v) * (1.0f - v);
    for (int x = 0; x < kWidth; ++x) SetStraight(image, x, y, {0, 0, 0}, alpha);
  }
  return image;
}

}  // namespace tb::gen
