#include "stage/pause_button.h"

#include "platform/core/time.h"
#include "stage/game_controller.h"

namespace tb {

void PauseButton::Describe(TypeBuilder<PauseButton>& t) { t.Operation("PauseAction", &PauseButton::PauseAction); }

void PauseButton::PauseAction() {
  if (GameController::pauseFlg) return;
  GameController::pauseFlg = true;
  time::SetTimeScale(0.0f);
  GameController::pausePanel.SetActive(true);
  Object().SetActive(false);
}

TILTBALL_COMPONENT(PauseButton);

}  // namespace tb
