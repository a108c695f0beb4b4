// SPDX-License-Identifier: MIT
// AccelerationChecker: moves its own UI element (a marker) to show the tilt that steers the ball:
// x from the sideways tilt, y from the lengthwise tilt plus the ball's tilt offset, both 90 UI
// units per g and held within ±23 units of the parent's centre.
#pragma once

#include "common/vec.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class RectTransform;

class AccelerationChecker : public Component {
 public:
  static constexpr float kUnitsPerG = 90.0f;  // UI units the marker moves per g of tilt
  static constexpr float kReach = 23.0f;      // UI units the marker may move from the centre

  static void Describe(TypeBuilder<AccelerationChecker>& t);

  // Where the marker goes for an accelerometer reading and the ball's tilt offset.
  static Vec3 MarkerPosition(Vec3 acceleration, float horizontalValue);

  void OnFirstFrame() override;
  void OnTick() override;

 private:
  RectTransform* accelerationPos = nullptr;  // the marker: this object's own rectangle
};

}  // namespace tb
