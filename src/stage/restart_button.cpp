#include "stage/restart_button.h"

#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace tb {

void RestartButton::Describe(TypeBuilder<RestartButton>& t) {
  t.Operation("RestartButtonAction", &RestartButton::RestartButtonAction);
}

void RestartButton::OnFirstFrame() { loadScene = scene::ActiveName(); }

void RestartButton::RestartButtonAction() {
  time::SetTimeScale(1.0f);
  scene::Load(loadScene);
}

TILTBALL_COMPONENT(RestartButton);

}  // namespace tb
