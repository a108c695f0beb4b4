// SPDX-License-Identifier: MIT
#include "gimmicks/switched_rotation.h"

#include "gimmicks/switch_binding.h"

namespace tb {

namespace gimmicks {
// Zero and negative values are skipped: (-5, 30, 0) takes Y with bound 30. From a start of 340, an
// angle read back as 5 gives 5 - 340 = -335, which is still Turning.
OneWayBound OneWayBoundState(Vec3 values, Vec3 defaultAngles, Vec3 endAngles) {
  float bound = 0.0f, start = 0.0f, now = 0.0f;
  if (values.x > 0.0f) {
    bound = values.x, start = defaultAngles.x, now = endAngles.x;
  } else if (values.y > 0.0f) {
    bound = values.y, start = defaultAngles.y, now = endAngles.y;
  } else if (values.z > 0.0f) {
    bound = values.z, start = defaultAngles.z, now = endAngles.z;
  } else {
    return OneWayBound::None;
  }
  // Meeting the bound exactly counts as Reached: start 10, now 40, bound 30.
  return now - start < bound ? OneWayBound::Turning : OneWayBound::Reached;
}
}  // namespace gimmicks

void SwitchedRotation::OnCreate() { button_Script = gimmicks::BindFloorSwitch(buttonObj, *this); }

void SwitchedRotation::OnFirstFrame() {
  quaternion = GetTransform().Rotation();
  const Vec3 angles = quaternion.ToEuler();
  defaultRotateX = angles.x;
  defaultRotateY = angles.y;
  defaultRotateZ = angles.z;
}

// buttonObj is tested as well as the bound switch, so clearing that field later stops the piece
// although button_Script still points to a switch.
bool SwitchedRotation::SwitchPressed() const { return buttonObj && gimmicks::SwitchPressed(button_Script); }

// BoundState compares these stored angles, not the live rotation, so a step must call this first.
void SwitchedRotation::ReadEndAngles() {
  const Vec3 angles = GetTransform().EulerAngles();
  endRotateX = angles.x;
  endRotateY = angles.y;
  endRotateZ = angles.z;
}

gimmicks::OneWayBound SwitchedRotation::BoundState() const {
  return gimmicks::OneWayBoundState(Values(), {defaultRotateX, defaultRotateY, defaultRotateZ},
                                    {endRotateX, endRotateY, endRotateZ});
}

}  // namespace tb
