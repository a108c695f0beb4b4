// SPDX-License-Identifier: MIT
#include "gimmicks/move_rigidbody_object.h"

#include "platform/core/log.h"

namespace tb {

// Drives a sliding platform through its rigid body: OnFirstFrame fetches the body and makes it
// kinematic, and ApplyTarget hands it each target.
void MoveRigidbodyObject::Describe(TypeBuilder<MoveRigidbodyObject>& t) {
  t.Field("rb", &MoveRigidbodyObject::rb, "state: this object's rigid body (first frame)");
  DescribeDefaultPos(t);
  DescribeTravel(t);
  DescribeLastStep(t);
  t.Operation("MoveObject", &MoveRigidbodyObject::MoveObject);
  t.Operation("TriggerMoveObject", &MoveRigidbodyObject::TriggerMoveObject);
}

void MoveRigidbodyObject::OnFirstFrame() {
  rb = Object().GetComponent<RigidBody>();
  if (rb) {
    rb->SetKinematic(true);
  } else {
    log::Warning("MoveRigidbodyObject on \"" + Object().Name() + "\" has no RigidBody: it stays where it is");
  }
  // This override replaces the base version, so the base's own first-frame work needs this
  // explicit call.
  SlidingPlatform::OnFirstFrame();
}

void MoveRigidbodyObject::ApplyTarget(Vec3 target) {
  // Without a body the target is dropped.
  if (rb) rb->MovePosition(target);
}

TILTBALL_COMPONENT(MoveRigidbodyObject);

}  // namespace tb
