// SPDX-License-Identifier: MIT
// PauseButton: the in-stage pause control. Freezes the game and opens the pause menu; does
// nothing while play is already suspended (waiting, paused, cleared, failed, ending).
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class PauseButton : public Component {
 public:
  static void Describe(TypeBuilder<PauseButton>& t);
  void PauseAction();
};

}  // namespace tb
