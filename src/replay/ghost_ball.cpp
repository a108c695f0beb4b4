// SPDX-License-Identifier: MIT
#include "replay/ghost_ball.h"

#include "platform/ui/text.h"
#include "replay/ghost_race.h"

namespace tb::replay {

void GhostBall::OnFirstFrame() {
  GhostRace* race = GhostRace::Current();
  if (!race || !race->Attach(Object())) Object().SetActive(false);
}

TILTBALL_COMPONENT(GhostBall);

void GhostSwitch::Describe(TypeBuilder<GhostSwitch>& t) {
  t.Field("label", &GhostSwitch::label, "label that shows the setting");
  t.Field("prefix", &GhostSwitch::prefix, "text before \"On\" or \"Off\"");
  t.Operation("Toggle", &GhostSwitch::Toggle);
}

void GhostSwitch::OnFirstFrame() { ShowSetting(); }

void GhostSwitch::Toggle() {
  const bool on = !GhostsOn();
  SetGhostsOn(on);
  if (GhostRace* race = GhostRace::Current()) race->Show(on);
  ShowSetting();
}

void GhostSwitch::ShowSetting() {
  if (label) label->text = prefix + (GhostsOn() ? "On" : "Off");
}

TILTBALL_COMPONENT(GhostSwitch);

}  // namespace tb::replay
