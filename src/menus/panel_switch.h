// SPDX-License-Identifier: MIT
// PanelSwitch: one button action, Switch, that hides one panel and shows another (the options'
// About page and its way back). Which panels is up to the scene:
//   {"type": "PanelSwitch", "open": "aboutPanel", "close": "options"}
//   press: {"target": "<object id>", "component": "PanelSwitch", "operation": "Switch"}
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflection.h"

namespace tb {

class PanelSwitch : public Component {
 public:
  GameObject* open = nullptr;   // shown by a press (may be empty)
  GameObject* close = nullptr;  // hidden by a press (may be empty)

  static void Describe(TypeBuilder<PanelSwitch>& t);

  void Switch();
};

}  // namespace tb
