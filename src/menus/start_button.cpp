// SPDX-License-Identifier: MIT
#include "menus/start_button.h"

#include "common/names.h"
#include "platform/core/scene.h"

namespace tb {

void StartButton::Describe(TypeBuilder<StartButton>& t) { t.Operation("startGame", &StartButton::startGame); }

// Reads no progress record and does not pass through the stage select screen, so stage 1 loads
// unconditionally.
void StartButton::startGame() { scene::Load(scenes::StageName(1)); }

TILTBALL_COMPONENT(StartButton);

}  // namespace tb
