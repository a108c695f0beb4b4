// SPDX-License-Identifier: MIT
#include "stage/next_stage_button.h"

#include "stage/stage_state.h"

namespace tb {

// Offers the button's operations by name; NextScene makes no test itself and leaves the decision
// to go on to stage::NextStage.
void NextStageButton::Describe(TypeBuilder<NextStageButton>& t) {
  t.Operation("NextScene", &NextStageButton::NextScene);
  t.Operation("ShowReview", &NextStageButton::ShowReview);
}

void NextStageButton::NextScene() { stage::NextStage(); }

void NextStageButton::ShowReview() {}

TILTBALL_COMPONENT(NextStageButton);

}  // namespace tb
