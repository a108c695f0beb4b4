// SPDX-License-Identifier: MIT
// How a platform finds the floor switch named by its `buttonObj` (creation hook).
#pragma once

#include "gimmicks/button_on_off.h"

namespace tb::gimmicks {

// The ButtonOnOff of `buttonObj`. An empty `buttonObj` writes "obj is null" to the game log (every
// platform without a switch does, self-started ones too). An object without a ButtonOnOff is a
// scene error: a warning names both objects and the platform then never counts as pressed.
ButtonOnOff* BindFloorSwitch(GameObject* buttonObj, const Component& platform);

// Whether a bound switch is pressed; false when there is none.
inline bool SwitchPressed(const ButtonOnOff* button) { return button && button->IsPressed(); }

}  // namespace tb::gimmicks
