// SPDX-License-Identifier: MIT
#include "menus/panel_switch.h"

namespace tb {

void PanelSwitch::Describe(TypeBuilder<PanelSwitch>& t) {
  t.Field("open", &PanelSwitch::open, "the panel a press shows");
  t.Field("close", &PanelSwitch::close, "the panel a press hides");
  t.Operation("Switch", &PanelSwitch::Switch);
}

void PanelSwitch::Switch() {
  // Hide first: a panel that is both (a button that reopens its own page) ends up shown.
  if (close) close->SetActive(false);
  if (open) open->SetActive(true);
}

TILTBALL_COMPONENT(PanelSwitch);

}  // namespace tb
