// SPDX-License-Identifier: MIT
#include "menus/title_button_action.h"

#include "common/names.h"
#include "menus/title_menu_controller.h"
#include "platform/core/scene.h"

namespace tb {

// Scene files bind buttons by these strings, so renaming one here breaks the bindings that use it.
void TitleButtonAction::Describe(TypeBuilder<TitleButtonAction>& t) {
  t.Operation("StartGameAction", &TitleButtonAction::StartGameAction);
  t.Operation("OptionsAction", &TitleButtonAction::OptionsAction);
  t.Operation("HowToPlayAction", &TitleButtonAction::HowToPlayAction);
  t.Operation("BackAction", &TitleButtonAction::BackAction);
}

void TitleButtonAction::StartGameAction() { scene::Load(scenes::kStageSelect); }

// The controller's panel functions are static, so no instance is looked up; the panels must
// already have been found by its OnFirstFrame.
void TitleButtonAction::OptionsAction() { TitleMenuController::OpenOptions(); }

void TitleButtonAction::HowToPlayAction() { TitleMenuController::OpenHowToPlay(); }

void TitleButtonAction::BackAction() { TitleMenuController::CloseOptions(); }

TILTBALL_COMPONENT(TitleButtonAction);

}  // namespace tb
