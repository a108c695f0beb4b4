// SPDX-License-Identifier: MIT
#include "gimmicks/rotation_transform_object.h"

#include <bit>
#include <cstdint>

namespace tb {

void RotationTransformObject::Describe(TypeBuilder<RotationTransformObject>& t) {
  t.Field("xRotation", &RotationTransformObject::xRotation, "degrees per physics step about world X");
  t.Field("yRotation", &RotationTransformObject::yRotation, "degrees per physics step about world Y");
  t.Field("zRotation", &RotationTransformObject::zRotation, "degrees per physics step about world Z");
  t.Field("rotateSpeed", &RotationTransformObject::rotateSpeed, "factor on the three turns");
}

namespace {
// Bit for bit, so that -0 and 0 (which turn the same but differ in a zero's sign) are not mixed up.
bool SameBits(Vec3 a, Vec3 b) {
  return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
         std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
         std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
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
