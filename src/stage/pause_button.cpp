// SPDX-License-Identifier: MIT
#include "stage/pause_button.h"

#include "stage/stage_state.h"

namespace tb {

void PauseButton::Describe(TypeBuilder<PauseButton>& t) { t.Operation("PauseAction", &PauseButton::PauseAction); }

void PauseButton::PauseAction() {
  if (stage::Pause()) Object().SetActive(false);  // the control that was pressed goes too
}

TILTBALL_COMPONENT(PauseButton);

}  // namespace tb
