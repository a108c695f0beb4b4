#include "stage/continue_button.h"

#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "services/admob_manager.h"
#include "stage/game_controller.h"

namespace tb {

void ContinueButton::Describe(TypeBuilder<ContinueButton>& t) {
  t.Operation("ContinueAction", &ContinueButton::ContinueAction);
}

void ContinueButton::OnFirstFrame() { loadScene = scene::ActiveName(); }

void ContinueButton::ContinueAction() {
  // The load takes effect at the end of the frame; the rest still runs in the failed stage.
  scene::Load(loadScene);
  if (AdmobManager* ads = AdmobManager::Get()) ads->DestroyInterstitial();
  GameController::pauseFlg = false;
  time::SetTimeScale(1.0f);
}

TILTBALL_COMPONENT(ContinueButton);

}  // namespace tb
