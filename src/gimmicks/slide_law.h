// SPDX-License-Identifier: MIT
// The motion law of the moving platforms, as plain functions of time.
//
// A platform slides along one world axis, from its start D towards D + v:
//   loop mode     target = D + PP(t * speed, v)        (v > 0)
//                 target = D - PP(t * speed, -v)       (v < 0)
//   one-way mode  target = D + t * speed * v, only while the offset from D has not reached v
// where PP(t, L) = L - |R(t, 2L) - L| and R(t, M) wraps t into [0, M].
#pragma once

#include "common/vec.h"

namespace tb::gimmicks {

// t wrapped into [0, length].
float Repeat(float t, float length);
// Rises from 0 at t = 0 to `length` at t = length, back to 0 at 2 * length, and repeats.
float PingPong(float t, float length);

struct SlideAxis {
  int axis = -1;        // 0 = X, 1 = Y, 2 = Z; -1 when all three travels are 0
  float travel = 0.0f;  // m, signed
};
// X if its travel is non-zero, else Y, else Z; the other two are never used.
SlideAxis ChooseSlideAxis(Vec3 travel);

// The loop-mode coordinate at time `t` (s) for `speed` (m/s).
float LoopCoordinate(float start, float travel, float t, float speed);
// Whether an offset from the start has reached (or passed) the one-way end.
bool OneWayAtEnd(float offset, float travel);
// The one-way coordinate at time `t`: the whole travel takes 1 / speed seconds, whatever its length.
float OneWayCoordinate(float start, float travel, float t, float speed);

float AxisOf(Vec3 v, int axis);
void SetAxis(Vec3& v, int axis, float value);

}  // namespace tb::gimmicks
