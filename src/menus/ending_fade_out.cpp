// SPDX-License-Identifier: MIT
#include "menus/ending_fade_out.h"

#include "common/names.h"
#include "menus/fade_step.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "stage/stage_state.h"

namespace tb {

void EndingFadeOut::Describe(TypeBuilder<EndingFadeOut>& t) {
  t.Operation("FadeOutAction", &EndingFadeOut::FadeOutAction);
}

void EndingFadeOut::OnFirstFrame() {
  image = Object().GetComponent<Image>();
  if (!image) {
    log::Warning("EndingFadeOut on \"" + Object().Name() + "\" has no Image on its object: the fade shows nothing");
    return;
  }
  red = image->color.r;
  green = image->color.g;
  blue = image->color.b;
}

void EndingFadeOut::OnTick() {
  // Each tick that sees the flag queues a call of its own: at 60 frames per second and normal time
  // scale about 180 are pending at once.
  if (stage::State().endingFlg) CallLater("FadeOutAction", kStartDelay);
}

void EndingFadeOut::FadeOutAction() {
  // Without an image the step draws into this throwaway colour, so alfa still advances and the
  // ending scene still loads.
  Color unused;
  Color& target = image ? image->color : unused;
  if (FadeStep(target, red, green, blue, alfa, speed)) scene::Load(scenes::kEnding);
}

TILTBALL_COMPONENT(EndingFadeOut);

}  // namespace tb
