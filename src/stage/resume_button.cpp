// SPDX-License-Identifier: MIT
#include "stage/resume_button.h"

#include "stage/stage_state.h"

namespace tb {

void ResumeButton::Describe(TypeBuilder<ResumeButton>& t) { t.Operation("ResumeAction", &ResumeButton::ResumeAction); }

// The result is dropped: stage::Resume returns false when pauseFlg is clear, having changed
// nothing by then.
void ResumeButton::ResumeAction() { stage::Resume(); }

TILTBALL_COMPONENT(ResumeButton);

}  // namespace tb
