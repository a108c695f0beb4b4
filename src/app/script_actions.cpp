// SPDX-License-Identifier: MIT
#include "app/script_actions.h"

#include "platform/core/log.h"
#include "platform/input/script_source.h"
#include "platform/ui/ui_system.h"

namespace tb {

// Runs through the script's actions for the current frame, in order. An action that is not a pause
// is taken as a click, and one that does not land is logged before the loop goes on.
void ScriptActions::OnUiInput() {
  if (!script_) return;
  for (const input::ScriptAction& action : script_->FrameActions()) {
    if (action.kind == input::ScriptAction::Kind::Pause) {
      engine_.SendApplicationPause(action.paused);
    } else if (!ui::Click(action.objectName)) {
      log::Warning("input line " + std::to_string(action.lineNumber) + ": \"" + action.objectName +
                   "\" did not click (no active, switched-on button of that name under the pointer)");
    }
  }
}

// The callback is optional: `tiltball shot` sets none, so nothing runs here for it.
void ScriptActions::AfterTicks() {
  if (afterTicks_) afterTicks_();
}

}  // namespace tb
