// SPDX-License-Identifier: MIT
// MoveObjectScript: a moving platform that writes its new world position directly in each physics step.
// Switch-started in loop mode it takes its phase from the game clock, so each press puts it where
// the clock says; switch-started one-way it runs on the time accumulated while pressed.
#pragma once

#include "gimmicks/sliding_platform.h"

namespace tb {

class MoveObjectScript : public SlidingPlatform {
 public:
  MoveObjectScript() : SlidingPlatform({.missingSwitchLine = "obj is null", .switchTimeEveryStep = false}) {}
  static void Describe(TypeBuilder<MoveObjectScript>& t);

 protected:
  void ApplyTarget(Vec3 target) override { GetTransform().SetPosition(target); }
};

}  // namespace tb
