// SPDX-License-Identifier: MIT
#include "gimmicks/rotation_rigidbody_object.h"

#include "platform/core/log.h"

namespace tb {

void RotationRigidbodyObject::Describe(TypeBuilder<RotationRigidbodyObject>& t) {
  t.Field("rb", &RotationRigidbodyObject::rb, "state: this object's rigid body (first frame)");
  DescribeShared(t);
  t.Operation("RotateObject", &RotationRigidbodyObject::RotateObject);
  t.Operation("TriggerRotateObject", &RotationRigidbodyObject::TriggerRotateObject);
}

void RotationRigidbodyObject::OnFirstFrame() {
  rb = Object().GetComponent<RigidBody>();
  if (!rb) log::Warning("RotationRigidbodyObject on \"" + Object().Name() + "\" has no RigidBody: it never turns");
  // The base hook records the start angles from which the one-way bound is measured; it runs even
  // without a body.
  SwitchedRotation::OnFirstFrame();
}

void RotationRigidbodyObject::OnPhysicsStep() {
  if (awake) {
    RotateObject();
  } else if (SwitchPressed()) {
    TriggerRotateObject();
  }
}

void RotationRigidbodyObject::RotateObject() { Spin(); }

void RotationRigidbodyObject::TriggerRotateObject() { Spin(); }

void RotationRigidbodyObject::Spin() {
  // Read before the body check, so endRotateX, Y and Z stay current on a piece that cannot turn.
  ReadEndAngles();
  if (!rb) return;
  // The same values serve as the bound in degrees: value 90 with speed 0.01 spins at 0.9 rad/s
  // until the angle has grown by 90.
  const Vec3 spin = Values() * rotateSpeed;  // rad/s
  if (loopOnOff) {
    rb->SetAngularVelocity(spin);
    return;
  }
  switch (BoundState()) {
    case gimmicks::OneWayBound::Turning: rb->SetAngularVelocity(spin); break;
    // Zero is written again in every running step past the bound, which also cancels spin from a
    // collision.
    case gimmicks::OneWayBound::Reached: rb->SetAngularVelocity({}); break;
    case gimmicks::OneWayBound::None: break;  // no bound: the spin is left as it is
  }
}

TILTBALL_COMPONENT(RotationRigidbodyObject);

}  // namespace tb
