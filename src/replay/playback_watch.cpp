// SPDX-License-Identifier: MIT
#include "replay/playback_watch.h"

#include "replay/final_state.h"

namespace tb::replay {

void PlaybackWatch::AfterSceneLoad(const std::string& sceneName) {
  if (started_ || sceneName != player_.GetReplay().scene) return;
  started_ = true;
  watch_.Start();
  ghost_.Start(sceneName, player_.GetReplay().frames.size());
}

void PlaybackWatch::AfterTicks() {
  // Up to the replay's last frame, as far as the game's own recording went.
  if (!started_ || done_) return;
  done_ = player_.Finished();
  watch_.AfterFrame(engine_);
  ghost_.AfterFrame(engine_, watch_);
  if (clearTime_ < 0 && watch_.ClearTime() >= 0) clearTime_ = watch_.ClearTime();
}

void PlaybackWatch::BeforeSceneUnload() {
  if (player_.Finished() && digest_.empty()) Capture();
}

void PlaybackWatch::Capture() { digest_ = FinalDigest(engine_); }

}  // namespace tb::replay
