// SPDX-License-Identifier: MIT
// Tiny vector maths for the picture generators.
#pragma once

#include <algorithm>
#include <cmath>

namespace tb::gen {

// Supplies the small value types and interpolation helpers that the noise and shape code build on.
// Operations return new values and leave their arguments alone, and lengths are derived from the
// dot product.
struct V2 {
  float x = 0, y = 0;
};
inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 operator*(V2 a, float s) { return {a.x * s, a.y * s}; }
inline float Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
inline float Length(V2 a) { return std::sqrt(Dot(a, a)); }
// Positive angles turn +x toward +y, which looks clockwise when y points down.
inline V2 Rotate(V2 p, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

struct V3 {
  float x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline V3 operator*(V3 a, V3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float Length(V3 a) { return std::sqrt(Dot(a, a)); }
// Needs a non-zero vector, since the length is a divisor.
inline V3 Normalize(V3 a) { return a * (1.0f / Length(a)); }
inline V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline V3 Mix(V3 a, V3 b, float t) { return a + (b - a) * t; }
// The edges must differ. Reversed edges give a falling ramp: with edges 1 and 0, v = 0.25 gives t
// = 0.75 and a result of about 0.84.
inline float Smoothstep(float edge0, float edge1, float v) {
  const float t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}
// A colour from 0..255 components, as the pictures are specified by eye.
inline V3 Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

}  // namespace tb::gen
