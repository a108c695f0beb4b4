// SPDX-License-Identifier: MIT
// ReplayPlayer: plays a replay back. It is the input source of the program while it plays, and
// a system of the frame loop: when the replay's scene takes over it puts the clock, the
// process-wide state and the screen size back as they were when the run was recorded, then feeds
// the recorded input frame by frame (application pause reports included). Run the engine with
// FrameSeconds() as each frame's time.
//
//   ReplayPlayer player(replay);
//   runtime->SetInputSource(&player);
//   engine.AddSystem(&player);
//   runtime->Start(replay.scene);
//   while (!player.Finished()) runtime->Step(player.FrameSeconds());
#pragma once

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/source.h"
#include "replay/replay.h"

namespace tb::replay {

class ReplayPlayer : public input::InputSource, public EngineSystem {
 public:
  explicit ReplayPlayer(Replay replay);

  const Replay& GetReplay() const { return replay_; }
  // The replay's scene has taken over and its frames are being fed.
  bool Started() const { return started_; }
  // Every recorded frame has been fed.
  bool Finished() const { return started_ && next_ >= replay_.frames.size(); }
  size_t FramesPlayed() const { return next_; }
  // The length of the next frame to run (the recorded one; 1/60 s before and after).
  double FrameSeconds() const;
  // Values of the recorded state that this program does not know (warned once at the start).
  const std::vector<std::string>& RefusedState() const { return refused_; }

  void Poll(input::InputDevice& device, const input::InputFrame& frame) override;
  // Frames hold what the game read (after the recording player's tilt settings).
  bool DeliversFinalTilt() const override { return true; }
  void AfterSceneLoad(const std::string& sceneName) override;

 private:
  void Begin();
  Replay replay_;
  bool started_ = false;
  bool primed_ = false;
  size_t next_ = 0;
  size_t nextEvent_ = 0;
  std::vector<std::string> refused_;
};

}  // namespace tb::replay
