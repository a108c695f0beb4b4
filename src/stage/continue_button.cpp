// SPDX-License-Identifier: MIT
#include "stage/continue_button.h"

#include "platform/core/scene.h"
#include "stage/stage_state.h"

namespace tb {

// Notes the active scene's name on the first frame and hands it to stage::Continue when the button
// is pressed. The name is therefore the scene the button started in, whichever is active by then.
void ContinueButton::Describe(TypeBuilder<ContinueButton>& t) {
  t.Operation("ContinueAction", &ContinueButton::ContinueAction);
}

void ContinueButton::OnFirstFrame() { loadScene = scene::ActiveName(); }

void ContinueButton::ContinueAction() { stage::Continue(loadScene); }

TILTBALL_COMPONENT(ContinueButton);

}  // namespace tb
