// SPDX-License-Identifier: MIT
// RotationTransformObject: a piece that spins for the life of the scene, turning its world
// rotation by (xRotation, yRotation, zRotation) * rotateSpeed degrees about the world axes in
// every physics step. No switch, no modes.
#pragma once

#include "common/quat.h"
#include "common/vec.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class RotationTransformObject : public Component {
 public:
  float xRotation = 0.0f;  // degrees per physics step about world X, before rotateSpeed
  float yRotation = 0.0f;
  float zRotation = 0.0f;
  float rotateSpeed = 0.0f;  // factor on the three

  static void Describe(TypeBuilder<RotationTransformObject>& t);

  void OnPhysicsStep() override;

 private:
  // The turn of one step, worked out again only when the four fields change.
  Vec3 turnDegrees_{};
  Quat turn_{};
  bool turnKnown_ = false;
};

}  // namespace tb
