// SPDX-License-Identifier: MIT
// MoveLimitController: keeps its object's world position inside a box around where it stood at its
// first frame, [objPos + minPos, objPos + maxPos] per axis, in every frame tick (not per physics
// step: between two frames the physics may carry it past a limit, and the next tick puts it back).
// Each axis tests the lower limit first, so with minPos above maxPos a coordinate below the lower
// limit goes to the lower limit and any other goes to the upper one.
#pragma once

#include "common/vec.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

namespace gimmicks {
// One axis of the limit: lo if value < lo, else hi if value > hi, else value.
float LimitCoordinate(float value, float lo, float hi);
}  // namespace gimmicks

class MoveLimitController : public Component {
 public:
  Vec3 objPos{};  // m, world position at the first frame
  Vec3 minPos{};  // m, per-axis lower limit relative to objPos
  Vec3 maxPos{};  // m, per-axis upper limit relative to objPos

  static void Describe(TypeBuilder<MoveLimitController>& t);

  void OnFirstFrame() override;
  void OnTick() override;
};

}  // namespace tb
