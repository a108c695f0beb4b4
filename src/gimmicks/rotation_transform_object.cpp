// SPDX-License-Identifier: MIT
#include "gimmicks/rotation_transform_object.h"

namespace tb {

void RotationTransformObject::Describe(TypeBuilder<RotationTransformObject>& t) {
  t.Field("xRotation", &RotationTransformObject::xRotation, "degrees per physics step about world X");
  t.Field("yRotation", &RotationTransformObject::yRotation, "degrees per physics step about world Y");
  t.Field("zRotation", &RotationTransformObject::zRotation, "degrees per physics step about world Z");
  t.Field("rotateSpeed", &RotationTransformObject::rotateSpeed, "factor on the three turns");
}

void RotationTransformObject::OnPhysicsStep() {
  GetTransform().RotateWorld(Vec3{xRotation, yRotation, zRotation} * rotateSpeed);
}

TILTBALL_COMPONENT(RotationTransformObject);

}  // namespace tb
