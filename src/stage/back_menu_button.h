// SPDX-License-Identifier: MIT
// BackMenuButton: back to the title. From a stage it restarts the title track and clears the
// stage's suspension; from the stage select screen the menu track simply carries on. The result
// screen's "Stages" goes back to the stage select screen the same way as a stage goes to the title.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class BackMenuButton : public Component {
 public:
  static void Describe(TypeBuilder<BackMenuButton>& t);
  void BackMenuAction();            // from a stage
  void StageSelectToTitleAction();  // from the stage select screen
  void StagesAction();              // from a stage's result screen to the stage select screen
};

}  // namespace tb
