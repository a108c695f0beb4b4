// SPDX-License-Identifier: MIT
// MoveRigidbodyObject: a moving platform that makes its rigid body kinematic and hands it each
// step's target as a kinematic move, so the physics carries whatever rests on it. Every
// switch-started step runs on the time accumulated while pressed (both modes): its first press
// starts it from its start, and each later press resumes it from where it stopped.
#pragma once

#include "gimmicks/sliding_platform.h"
#include "platform/physics/rigid_body.h"

namespace tb {

class MoveRigidbodyObject : public SlidingPlatform {
 public:
  RigidBody* rb = nullptr;  // this object's rigid body, taken (and made kinematic) at the first frame

  MoveRigidbodyObject() : SlidingPlatform({.missingSwitchLine = "Button is null", .switchTimeEveryStep = true}) {}
  static void Describe(TypeBuilder<MoveRigidbodyObject>& t);

  void OnFirstFrame() override;

 protected:
  void ApplyTarget(Vec3 target) override;
};

}  // namespace tb
