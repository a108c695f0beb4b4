#include "stage/resume_button.h"

#include "platform/core/time.h"
#include "stage/game_controller.h"

namespace tb {

void ResumeButton::Describe(TypeBuilder<ResumeButton>& t) {
  t.Operation("ResumeAction", &ResumeButton::ResumeAction);
}

void ResumeButton::ResumeAction() {
  if (!GameController::pauseFlg) return;
  time::SetTimeScale(1.0f);
  GameController::pauseFlg = false;
  GameController::pausePanel.SetActive(false);
  GameController::pauseBtn.SetActive(true);
}

TILTBALL_COMPONENT(ResumeButton);

}  // namespace tb
