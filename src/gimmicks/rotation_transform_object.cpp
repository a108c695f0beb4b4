// SPDX-License-Identifier: MIT
#include "gimmicks/rotation_transform_object.h"

#include <cstring>

namespace tb {

void RotationTransformObject::Describe(TypeBuilder<RotationTransformObject>& t) {
  t.Field("xRotation", &RotationTransformObject::xRotation, "degrees per physics step about world X");
  t.Field("yRotation", &RotationTransformObject::yRotation, "degrees per physics step about world Y");
  t.Field("zRotation", &RotationTransformObject::zRotation, "degrees per physics step about world Z");
  t.Field("rotateSpeed", &RotationTransformObject::rotateSpeed, "factor on the three turns");
}

namespace {
// Bit for bit, so that -0 and 0 (which turn the same but differ in a zero's sign) are not mixed up.
// (memcmp, not std::bit_cast: the browser build's library has no bit_cast.)
bool SameBits(Vec3 a, Vec3 b) {
  const float left[3] = {a.x, a.y, a.z}, right[3] = {b.x, b.y, b.z};
  return std::memcmp(left, right, sizeof left) == 0;
}
}  // namespace

void RotationTransformObject::OnPhysicsStep() {
  const Vec3 degrees = Vec3{xRotation, yRotation, zRotation} * rotateSpeed;
  if (!turnKnown_ || !SameBits(degrees, turnDegrees_)) {
    turn_ = Quat::FromEuler(degrees);
    turnDegrees_ = degrees;
    turnKnown_ = true;
  }
  // As Transform::RotateWorld does, without working the same turn out again every step.
  Transform& transform = GetTransform();
  transform.SetRotation(turn_ * transform.Rotation());
}

TILTBALL_COMPONENT(RotationTransformObject);

}  // namespace tb
