// SPDX-License-Identifier: MIT
// Watches one run of a stage through the shared stage flags: when the ball is released (the
// first touch ends the waiting phase), and how the run ends. The clear time is game time from the
// release to the goal, so time spent paused (time scale 0) does not count.
#pragma once

#include "replay/final_state.h"
#include "replay/replay.h"

namespace tb {
class Engine;
}

namespace tb::replay {

class RunWatch {
 public:
  // A stage scene has taken over.
  void Start();
  // After each frame's ticks.
  void AfterFrame(const Engine& engine);

  bool Released() const { return released_; }
  Outcome GetOutcome() const { return outcome_; }
  double ClearTime() const { return clearTime_; }      // -1 until the goal
  double ReleaseTime() const { return releaseTime_; }  // game time of the release, once Released()

 private:
  StaticFlag pauseFlg_{"GameController.pauseFlg"};
  StaticFlag goalFlg_{"Player.goalFlg"};
  StaticFlag endingFlg_{"Player.endingFlg"};
  StaticFlag gameoverFlg_{"Player.gameoverFlg"};
  bool running_ = false;
  bool waiting_ = false;  // seen the stage wait for its first touch
  bool released_ = false;
  double releaseTime_ = 0.0;
  Outcome outcome_ = Outcome::Unfinished;
  double clearTime_ = -1.0;
};

// "Stage7" -> 7; 0 for any other name.
int StageNumber(std::string_view sceneName);

}  // namespace tb::replay
