// SPDX-License-Identifier: MIT
#include "replay/run_watch.h"

#include <charconv>

#include "platform/core/engine.h"

namespace tb::replay {

// Maps scene names to stage numbers and times a run by polling the game's flags once a frame.
// After Start, AfterFrame waits for a pause, then for its end, and then for an outcome; the first
// outcome found is final until the next Start.
int StageNumber(std::string_view name) {
  constexpr std::string_view kPrefix = "Stage";
  if (name.substr(0, kPrefix.size()) != kPrefix) return 0;
  const std::string_view digits = name.substr(kPrefix.size());
  if (digits.empty() || digits.front() == '0') return 0;
  int number = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The whole rest must be digits: "Stage3" gives 3, "Stage3b" and "Stage03" give 0.
  if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return 0;
  return number >= 1 && number <= 25 ? number : 0;
}

void RunWatch::Start() {
  *this = RunWatch();
  running_ = true;
}

void RunWatch::AfterFrame(const Engine& engine) {
  if (!running_ || outcome_ != Outcome::Unfinished) return;
  const bool paused = pauseFlg_.Get();
  if (!released_) {
    // The stage's first frame sets pauseFlg until the first touch; the touch clears it.
    if (paused)
      waiting_ = true;
    else if (waiting_) {
      released_ = true;
      releaseTime_ = engine.Clock().gameTime;
    }
    return;
  }
  // The order decides when several flags are set: an ending wins over a goal, and a goal over a
  // game over.
  if (endingFlg_.Get())
    outcome_ = Outcome::Ending;
  else if (goalFlg_.Get())
    outcome_ = Outcome::Goal;
  else if (gameoverFlg_.Get())
    outcome_ = Outcome::Fail;
  // Released at 2.25 and cleared at 14.5 gives 12.25 s; a fail sets no time.
  if (outcome_ == Outcome::Goal || outcome_ == Outcome::Ending) clearTime_ = engine.Clock().gameTime - releaseTime_;
}

}  // namespace tb::replay
