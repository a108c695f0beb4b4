// SPDX-License-Identifier: MIT
#include "gimmicks/slide_law.h"

#include <algorithm>
#include <cmath>

namespace tb::gimmicks {

// Rounding can leave the difference slightly outside the range, hence the clamp. The floor wraps
// negative times upwards: Repeat(-1, 4) is 3. `length` must not be 0.
float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

// For t = 5 and length 3, Repeat gives 5 and the result is 3 - |5 - 3| = 1, on the way back.
float PingPong(float t, float length) { return length - std::fabs(Repeat(t, 2.0f * length) - length); }

SlideAxis ChooseSlideAxis(Vec3 travel) {
  if (travel.x != 0.0f) return {0, travel.x};
  if (travel.y != 0.0f) return {1, travel.y};
  if (travel.z != 0.0f) return {2, travel.z};
  return {};
}

float LoopCoordinate(float start, float travel, float t, float speed) {
  return travel > 0.0f ? start + PingPong(t * speed, travel) : start - PingPong(t * speed, -travel);
}

// The negated comparisons make a NaN offset count as at the end.
bool OneWayAtEnd(float offset, float travel) { return travel > 0.0f ? !(offset < travel) : !(offset > travel); }

// Nothing is clamped here, so the caller tests OneWayAtEnd first.
float OneWayCoordinate(float start, float travel, float t, float speed) { return start + t * speed * travel; }

float AxisOf(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

void SetAxis(Vec3& v, int axis, float value) { (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value; }

}  // namespace tb::gimmicks
