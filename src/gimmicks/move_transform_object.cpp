// SPDX-License-Identifier: MIT
#include "gimmicks/move_transform_object.h"

namespace tb {

// Registers SlidingPlatform's field groups and its two operations under this type, which differs
// from its base only in how ApplyTarget writes the position.
void MoveTransformObject::Describe(TypeBuilder<MoveTransformObject>& t) {
  DescribeTravel(t);
  DescribeDefaultPos(t);
  DescribeLastStep(t);
  t.Operation("MoveObject", &MoveTransformObject::MoveObject);
  t.Operation("TriggerMoveObject", &MoveTransformObject::TriggerMoveObject);
}

TILTBALL_COMPONENT(MoveTransformObject);

}  // namespace tb
