// SPDX-License-Identifier: MIT
#include "gimmicks/switch_binding.h"

#include <string>

#include "platform/core/log.h"

namespace tb::gimmicks {

ButtonOnOff* BindFloorSwitch(GameObject* buttonObj, const Component& platform) {
  if (!buttonObj) {
    log::Write("obj is null");
    return nullptr;
  }
  // A missing component still returns null after the warning. SwitchPressed reads null as not
  // pressed, so callers can pass the result on without a check of their own.
  auto* button = buttonObj->GetComponent<ButtonOnOff>();
  if (!button) {
    log::Warning("\"" + platform.Object().Name() + "\": buttonObj \"" + buttonObj->Name() +
                 "\" has no ButtonOnOff; the platform never counts as pressed");
  }
  return button;
}

}  // namespace tb::gimmicks
