// SPDX-License-Identifier: MIT
#include "menus/endroll_fade_out_panel.h"

#include <cstdio>
#include <cstdlib>

#include "audio/music_player.h"
#include "common/names.h"
#include "menus/fade_step.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"

namespace tb {

namespace {
// A height as a bare number: the shortest text that reads back as the same float ("4000", "-12.5").
void LogHeight(float height) {
  char text[32];
  // Nine significant digits are enough for any finite float to read back unchanged, so the loop
  // needs no fallback. 4000.0625 fails with 6 and 7 digits and is written with 8.
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(height));
    if (std::strtof(text, nullptr) == height) break;
  }
  log::Write(text);
}
}  // namespace

void EndrollFadeOutPanel::Describe(TypeBuilder<EndrollFadeOutPanel>& t) {
  t.Operation("FadeOutAction", &EndrollFadeOutPanel::FadeOutAction);
}

void EndrollFadeOutPanel::OnFirstFrame() {
  // Comes before the lookups below, so the end roll's music starts even when the panel or the
  // image is missing.
  if (MusicPlayer* music = MusicPlayer::Get()) music->StartBGM2();
  textPanel = scene::Find("TextPanel");
  if (!textPanel) log::Warning("EndrollFadeOutPanel: no active object named \"TextPanel\": the end roll never fades");
  image = Object().GetComponent<Image>();
  if (!image) {
    log::Warning("EndrollFadeOutPanel on \"" + Object().Name() +
                 "\" has no Image on its object: the fade shows nothing");
    return;
  }
  red = image->color.r;
  green = image->color.g;
  blue = image->color.b;
}

void EndrollFadeOutPanel::OnTick() {
  // Without a panel the tick ends here, with neither a log line nor a fade step.
  GameObject* panel = textPanel.Get();
  if (!panel) return;
  const float height = panel->GetTransform().Position().y;
  LogHeight(height);
  // The height is tested anew each tick: if the panel dropped below the limit, the fade would
  // pause and keep its alfa.
  if (height >= kFadeFromHeight) FadeOutAction();
}

void EndrollFadeOutPanel::FadeOutAction() {
  Color unused;
  Color& target = image ? image->color : unused;
  // False until the fade is complete, so the music change and the scene load below wait for the
  // last step.
  if (!FadeStep(target, red, green, blue, alfa, speed)) return;
  if (MusicPlayer* music = MusicPlayer::Get()) {
    music->StopBGM();
    music->StartBGM1();
  }
  scene::Load(scenes::kTitle);
}

TILTBALL_COMPONENT(EndrollFadeOutPanel);

}  // namespace tb
