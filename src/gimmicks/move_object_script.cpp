// SPDX-License-Identifier: MIT
#include "gimmicks/move_object_script.h"

namespace tb {

// Publishes the field groups and two operations that come from SlidingPlatform, since this
// platform adds no fields of its own.
void MoveObjectScript::Describe(TypeBuilder<MoveObjectScript>& t) {
  DescribeTravel(t);
  DescribeDefaultPos(t);
  DescribeLastStep(t);
  t.Operation("MoveObject", &MoveObjectScript::MoveObject);
  t.Operation("TriggerMoveObject", &MoveObjectScript::TriggerMoveObject);
}

TILTBALL_COMPONENT(MoveObjectScript);

}  // namespace tb
