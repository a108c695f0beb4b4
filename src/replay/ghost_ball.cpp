// SPDX-License-Identifier: MIT
#include "replay/ghost_ball.h"

#include "platform/i18n/language.h"
#include "platform/ui/text.h"
#include "replay/ghost_race.h"

namespace tb::replay {

// Connects scene objects to the running ghost race, which may be absent. The ghost object offers
// itself once, after the scene load has picked a track, and switches itself off if refused; the
// switch stores the setting, tells the race and redraws its caption.
void GhostBall::OnFirstFrame() {
  GhostRace* race = GhostRace::Current();
  if (!race || !race->Attach(Object())) Object().SetActive(false);
}

TILTBALL_COMPONENT(GhostBall);

void GhostSwitch::Describe(TypeBuilder<GhostSwitch>& t) {
  t.Field("label", &GhostSwitch::label, "label that shows the setting");
  t.Field(
      "prefix", &GhostSwitch::prefix,
      "line above \"On\" or \"Off\" (ending in a line break); without one the caption is \"Ghost On\"/\"Ghost Off\"");
  t.Operation("Toggle", &GhostSwitch::Toggle);
}

void GhostSwitch::OnFirstFrame() { ShowSetting(); }

void GhostSwitch::Toggle() {
  const bool on = !GhostsOn();
  SetGhostsOn(on);
  // A stage loaded with ghosts off has normally read no track, so switching them on there shows a
  // ghost only after the next load.
  if (GhostRace* race = GhostRace::Current()) race->Show(on);
  ShowSetting();
}

void GhostSwitch::ShowSetting() {
  if (!label) return;
  // A label translates each line, or its whole text: a one-line caption is an id of its own.
  const bool on = GhostsOn();
  // "Ghost" plus a line break takes this branch; the default "Ghost " does not, and its text is
  // then unused.
  if (prefix.ends_with('\n')) {
    label->text = prefix + (on ? "On" : "Off");
  } else {
    label->text = on ? i18n::TrId("Ghost On") : i18n::TrId("Ghost Off");
  }
}

TILTBALL_COMPONENT(GhostSwitch);

}  // namespace tb::replay
