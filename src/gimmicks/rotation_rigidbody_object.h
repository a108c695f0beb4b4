// SPDX-License-Identifier: MIT
// RotationRigidbodyObject: a piece whose rigid body is set spinning, at (rotateValueX, Y, Z) *
// rotateSpeed radians per second about the world axes, in every physics step in which it runs.
// Nothing resets the spin when its switch is released: the piece keeps the last angular velocity
// and only the body's own damping slows it. One-way mode sets the spin to zero at the bound.
// The body must not be kinematic (a kinematic body ignores the angular velocity); the component
// leaves the flag as the scene set it.
#pragma once

#include "gimmicks/switched_rotation.h"
#include "platform/physics/rigid_body.h"

namespace tb {

class RotationRigidbodyObject : public SwitchedRotation {
 public:
  RigidBody* rb = nullptr;  // this object's rigid body, taken at the first frame

  static void Describe(TypeBuilder<RotationRigidbodyObject>& t);

  // One self-started and one switch-started step; they do the same.
  void RotateObject();
  void TriggerRotateObject();

  void OnFirstFrame() override;
  void OnPhysicsStep() override;

 private:
  void Spin();
};

}  // namespace tb
