// SPDX-License-Identifier: MIT
#include "gimmicks/fall_floor.h"

#include "common/names.h"
#include "platform/core/log.h"
#include "platform/physics/rigid_body.h"

namespace tb {

// Waits for the ball's touch, then releases the floor's rigid body after a delay: OnContactBegin
// schedules Fall, which clears the kinematic flag.
void FallFloor::Describe(TypeBuilder<FallFloor>& t) {
  t.Field("fallTime", &FallFloor::fallTime, "seconds from the ball's touch to the drop");
  t.Operation("Fall", &FallFloor::Fall);
}

void FallFloor::OnContactBegin(const Contact& contact) {
  // Fall is scheduled by name, so this string must match the operation registered in Describe.
  if (contact.other && contact.other->CompareTag(tags::kPlayer)) CallLater("Fall", fallTime);
}

void FallFloor::Fall() {
  if (auto* body = Object().GetComponent<RigidBody>()) {
    body->SetKinematic(false);
  } else {
    log::Warning("FallFloor on \"" + Object().Name() + "\" has no RigidBody: it cannot fall");
  }
}

TILTBALL_COMPONENT(FallFloor);

}  // namespace tb
