// SPDX-License-Identifier: MIT
// PlaybackWatch: what a replay's playback came to, seen the way the game's own recording saw the
// run: the clear time the first time the goal is reached, the final state when the last recorded
// frame has run (or when the replay's scene is left in that frame), and the ghost track of the
// run as played. The world board's verifier judges runs by it; the game's window takes the
// track of a run it is shown.
//
//   replay::PlaybackWatch watch(engine, player);
//   engine.AddSystem(&player); engine.AddSystem(&watch);
//   ... play to the end ...; if (watch.Digest().empty()) watch.Capture();
#pragma once

#include <string>

#include "replay/ghost_recorder.h"
#include "replay/replay_player.h"
#include "replay/run_watch.h"

namespace tb::replay {

class PlaybackWatch : public EngineSystem {
 public:
  PlaybackWatch(Engine& engine, const ReplayPlayer& player) : engine_(engine), player_(player) {}

  void AfterSceneLoad(const std::string& sceneName) override;
  void AfterTicks() override;
  void BeforeSceneUnload() override;
  // The final state now (a playback that ends inside its scene).
  void Capture();

  const std::string& Digest() const { return digest_; }
  double ClearTime() const { return clearTime_; }
  // The played run's track (its replayCheck left empty).
  const GhostTrack& Track() const { return ghost_.Track(); }
  // The playback came out as recorded (call once it has finished and been captured).
  bool MatchesRecording() const { return !digest_.empty() && digest_ == player_.GetReplay().finalDigest; }

 private:
  Engine& engine_;
  const ReplayPlayer& player_;
  RunWatch watch_;
  GhostRecorder ghost_;
  bool started_ = false;
  bool done_ = false;
  double clearTime_ = -1.0;
  std::string digest_;
};

}  // namespace tb::replay
