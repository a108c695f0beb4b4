// SPDX-License-Identifier: MIT
#include "diagnostics/acceleration_checker.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "stage/stage_state.h"

namespace tb {

// Looks up the rectangle on its own object once, on the first frame, then places it on each tick
// from the accelerometer and the shared stage state. Without a rectangle it warns once and ticks
// do nothing.
void AccelerationChecker::Describe(TypeBuilder<AccelerationChecker>&) {}

Vec3 AccelerationChecker::MarkerPosition(Vec3 acceleration, float horizontalValue) {
  // 0.1 g moves the marker 9 units; 0.3 g would be 27 and stops at 23.
  const float x = std::clamp(acceleration.x * kUnitsPerG, -kReach, kReach);
  const float y = std::clamp((acceleration.y + horizontalValue) * kUnitsPerG, -kReach, kReach);
  return {x, y, 0.0f};
}

void AccelerationChecker::OnFirstFrame() {
  accelerationPos = Object().GetComponent<RectTransform>();
  if (!accelerationPos)
    log::Warning("AccelerationChecker on \"" + Object().Name() + "\": obj is null (no RectTransform)");
}

void AccelerationChecker::OnTick() {
  if (!accelerationPos) return;
  accelerationPos->SetLocalPosition(MarkerPosition(input::Acceleration(), stage::State().horizontalValue));
}

TILTBALL_COMPONENT(AccelerationChecker);

}  // namespace tb
