// SPDX-License-Identifier: MIT
// RotationObject: a piece that turns its own world rotation about the world axes by
// (rotateValueX, Y, Z) * rotateSpeed degrees in every physics step in which it runs: always when
// awake, otherwise only while its switch is pressed (it stands still the moment it is released).
// One-way mode stops at the bound (see switched_rotation.h); the step that meets it is not undone.
#pragma once

#include "gimmicks/switched_rotation.h"

namespace tb {

class RotationObject : public SwitchedRotation {
 public:
  static void Describe(TypeBuilder<RotationObject>& t);

  // One turning step.
  void RotateAction();

  void OnPhysicsStep() override;
};

}  // namespace tb
