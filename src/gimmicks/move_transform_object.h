// SPDX-License-Identifier: MIT
// MoveTransformObject: the same platform as MoveObjectScript under the name older stages use; it
// writes its new world position directly in each physics step.
#pragma once

#include "gimmicks/sliding_platform.h"

namespace tb {

class MoveTransformObject : public SlidingPlatform {
 public:
  MoveTransformObject() : SlidingPlatform({.missingSwitchLine = "obj is null", .switchTimeEveryStep = false}) {}
  static void Describe(TypeBuilder<MoveTransformObject>& t);

 protected:
  void ApplyTarget(Vec3 target) override { GetTransform().SetPosition(target); }
};

}  // namespace tb
