// SPDX-License-Identifier: MIT
// GameController: one per stage scene. It starts the stage's music, binds and resets the stage UI
// at the first frame, and pauses a running stage when the application comes back from the
// background; R (a controller's Y) restarts the stage from play or the pause menu, as the pause
// menu's Restart does. The stage state it starts lives in stage_state.h; this component registers the
// controller's group of it under its own name ("GameController.pauseFlg", ...), the names that
// scene files, replays and traces read.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class GameController : public Component {
 public:
  static void Describe(TypeBuilder<GameController>& t);

  // ---- hooks ----
  void OnCreate() override;      // the stage's track
  void OnFirstFrame() override;  // UI binding and reset
  void OnTick() override;        // the restart key
  void OnApplicationPause(bool toBackground) override;
};

}  // namespace tb
