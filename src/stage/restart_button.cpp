// SPDX-License-Identifier: MIT
#include "stage/restart_button.h"

#include "platform/core/scene.h"
#include "stage/stage_state.h"

namespace tb {

void RestartButton::Describe(TypeBuilder<RestartButton>& t) {
  t.Operation("RestartButtonAction", &RestartButton::RestartButtonAction);
}

// The name is kept because stage::Restart loads the scene it is given.
void RestartButton::OnFirstFrame() { loadScene = scene::ActiveName(); }

// stage::Restart sets the time scale to 1 before loading.
void RestartButton::RestartButtonAction() { stage::Restart(loadScene); }

TILTBALL_COMPONENT(RestartButton);

}  // namespace tb
