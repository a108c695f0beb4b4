// SPDX-License-Identifier: MIT
#include "stage/back_menu_button.h"

#include "stage/stage_state.h"

namespace tb {

// Registers three button actions and forwards each to one stage function, keeping no state.
// Leaving a stage and leaving the stage select screen reach the title through different functions,
// so a button must be bound to the action that fits its screen.
void BackMenuButton::Describe(TypeBuilder<BackMenuButton>& t) {
  t.Operation("BackMenuAction", &BackMenuButton::BackMenuAction);
  t.Operation("StageSelectToTitleAction", &BackMenuButton::StageSelectToTitleAction);
  t.Operation("StagesAction", &BackMenuButton::StagesAction);
}

void BackMenuButton::BackMenuAction() { stage::BackToTitle(); }

void BackMenuButton::StageSelectToTitleAction() { stage::StageSelectToTitle(); }

void BackMenuButton::StagesAction() { stage::BackToStageSelect(); }

TILTBALL_COMPONENT(BackMenuButton);

}  // namespace tb
