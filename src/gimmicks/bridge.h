// SPDX-License-Identifier: MIT
// Bridge: a bridge piece that is a free physics body, except while a box rests on it: then it is
// held fixed (kinematic), so a box pushed onto it makes a walkway. The flag follows `onBox` in every
// frame tick, so the first tick frees the piece whatever the scene set.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/physics/rigid_body.h"

namespace tb {

class Bridge : public Component {
 public:
  RigidBody* rb = nullptr;  // this object's rigid body, taken at the first frame
  bool onBox = false;       // a "Box" touches the piece (contact begins / continues; cleared at its end)

  static void Describe(TypeBuilder<Bridge>& t);

  void OnFirstFrame() override;
  void OnTick() override;
  void OnContactBegin(const Contact& contact) override;
  void OnContactContinue(const Contact& contact) override;
  void OnContactEnd(const Contact& contact) override;
};

}  // namespace tb
