// SPDX-License-Identifier: MIT
#include "gimmicks/rotation_object.h"

namespace tb {

void RotationObject::Describe(TypeBuilder<RotationObject>& t) {
  DescribeShared(t);
  t.Operation("RotateAction", &RotationObject::RotateAction);
}

void RotationObject::OnPhysicsStep() {
  if (awake || SwitchPressed()) RotateAction();
}

// With value 10 and speed 0.4, a one-way piece starting at 0 degrees turns at 0, 4 and 8, then
// rests at 12, past its bound.
void RotationObject::RotateAction() {
  ReadEndAngles();
  if (loopOnOff || BoundState() == gimmicks::OneWayBound::Turning) GetTransform().RotateWorld(Values() * rotateSpeed);
}

TILTBALL_COMPONENT(RotationObject);

}  // namespace tb
