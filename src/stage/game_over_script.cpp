// SPDX-License-Identifier: MIT
#include "stage/game_over_script.h"

#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "stage/stage_state.h"

namespace tb {

namespace {
// Darkens the screen after a fail: while gameoverFlg is set, each tick adds one step of opacity,
// and reaching this limit reports the end of the fade to the stage state. The image only shows the
// progress; the count itself runs in alfa.
constexpr float kFadeLimit = 0.75f;  // opacity at which the fail fade stops
}

void GameOverScript::Describe(TypeBuilder<GameOverScript>& t) {
  t.Operation("StartFadeOut", &GameOverScript::StartFadeOut);
  t.Operation("SetAlpha", &GameOverScript::SetAlpha);
}

void GameOverScript::OnFirstFrame() {
  fadePanel = Object().GetComponent<Image>();
  if (!fadePanel) {
    log::Warning("GameOverScript on \"" + Object().Name() +
                 "\" has no Image on its object: the fail fade shows nothing");
    // alfa stays 0, so the fade still counts up unseen and reaches EndFailFade.
    return;
  }
  red = fadePanel->color.r;
  green = fadePanel->color.g;
  blue = fadePanel->color.b;
  alfa = fadePanel->color.a;
}

void GameOverScript::OnTick() {
  // StartFadeOut has no stop of its own: it would go on adding opacity for as long as this flag
  // stayed set.
  if (stage::State().gameoverFlg) StartFadeOut();
}

void GameOverScript::StartFadeOut() {
  if (fadePanel) fadePanel->enabled = true;
  alfa += fadeSpeed;
  SetAlpha();
  if (alfa >= kFadeLimit) stage::EndFailFade();
}

void GameOverScript::SetAlpha() {
  if (fadePanel) fadePanel->color = {red, green, blue, alfa};
}

TILTBALL_COMPONENT(GameOverScript);

}  // namespace tb
