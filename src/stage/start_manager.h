// SPDX-License-Identifier: MIT
// StartManager: the start gate of a stage. It freezes the ball where the designer placed it and,
// once the fade-in has finished, releases it on the first touch (or mouse press): the ready
// panel goes, the pause control appears and play begins. It works once, then removes its object.
// A touch during the fade-in is ignored; one held since then starts the stage when it ends.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class RigidBody;

class StartManager : public Component {
 public:
  static void Describe(TypeBuilder<StartManager>& t);

  void OnFirstFrame() override;
  void OnTick() override;

 private:
  RigidBody* playerRigid = nullptr;  // the ball's body, frozen until the first touch
};

}  // namespace tb
