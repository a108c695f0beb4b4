// SPDX-License-Identifier: MIT
#include "gimmicks/move_limit_controller.h"

namespace tb {

namespace gimmicks {
// Holds an object inside a box set relative to its start: OnFirstFrame records the start position,
// and OnTick passes each coordinate of the current position through this function and writes the
// result back.
float LimitCoordinate(float value, float lo, float hi) {
  if (value < lo) return lo;
  if (value > hi) return hi;
  return value;
}
}  // namespace gimmicks

void MoveLimitController::Describe(TypeBuilder<MoveLimitController>& t) {
  t.Field("objPos", &MoveLimitController::objPos, "state: world position at the first frame (m)");
  t.Field("minPos", &MoveLimitController::minPos, "per-axis lower limit relative to the start (m)");
  t.Field("maxPos", &MoveLimitController::maxPos, "per-axis upper limit relative to the start (m)");
}

// Replaces any `objPos` from the scene data, so the box is centred on the actual start.
void MoveLimitController::OnFirstFrame() { objPos = GetTransform().Position(); }

void MoveLimitController::OnTick() {
  using gimmicks::LimitCoordinate;
  const Vec3 p = GetTransform().Position();
  // With a start of x = 5, limits of -2 and 3 allow 3 to 8, so 9.5 is put back to 8.
  const Vec3 lo = objPos + minPos;
  const Vec3 hi = objPos + maxPos;
  // Written every tick, changed or not.
  GetTransform().SetPosition(
      {LimitCoordinate(p.x, lo.x, hi.x), LimitCoordinate(p.y, lo.y, hi.y), LimitCoordinate(p.z, lo.z, hi.z)});
}

TILTBALL_COMPONENT(MoveLimitController);

}  // namespace tb
