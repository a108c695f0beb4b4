// SPDX-License-Identifier: MIT
#include "stage/fade_controller.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "stage/stage_state.h"

namespace tb {

// Steps a stage's opening fade once per tick: the first frame copies the image's colour, then
// StartFadeIn lowers the opacity and SetAlpha writes it back until the stage is told that the fade
// is over.
void FadeController::Describe(TypeBuilder<FadeController>& t) {
  t.Operation("StartFadeIn", &FadeController::StartFadeIn);
  t.Operation("SetAlpha", &FadeController::SetAlpha);
}

void FadeController::OnFirstFrame() {
  fadeImage = Object().GetComponent<Image>();
  if (!fadeImage) {
    log::Warning("FadeController on \"" + Object().Name() + "\" has no Image on its object: the fade shows nothing");
    // Leaves alfa at 0, so the first step reaches -0.03 and still calls FinishFadeIn: the stage
    // does not depend on the image.
    return;
  }
  red = fadeImage->color.r;
  green = fadeImage->color.g;
  blue = fadeImage->color.b;
  alfa = fadeImage->color.a;
}

void FadeController::OnTick() {
  if (isFadeIn) StartFadeIn();
}

void FadeController::StartFadeIn() {
  alfa -= fadeSpeed;
  SetAlpha();
  if (alfa <= 0.0f) {
    stage::FinishFadeIn();
    isFadeIn = false;
    scene::Destroy(Object());
  }
}

void FadeController::SetAlpha() {
  if (fadeImage) fadeImage->color = {red, green, blue, alfa};
}

TILTBALL_COMPONENT(FadeController);

}  // namespace tb
