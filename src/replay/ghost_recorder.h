// SPDX-License-Identifier: MIT
// GhostRecorder: takes a ghost track of a run while it is played (by the player, or again by the
// world board's verifier): after each frame's ticks, where the ball "Player" stands at that
// moment of the stage clock, resampled to the track's fixed step. Room for the samples is
// reserved when the run starts, so a frame adds no allocation.
#pragma once

#include <string>

#include "platform/core/object_refs.h"
#include "replay/ghost_track.h"
#include "replay/run_watch.h"

namespace tb {
class Engine;
}

namespace tb::replay {

class GhostRecorder {
 public:
  // The stage scene has taken over (its objects are built).
  void Start(const std::string& scene, size_t reserveSamples = 60 * 50 * 5);
  // After each frame's ticks, with the run's watch already updated for the frame.
  void AfterFrame(const Engine& engine, const RunWatch& watch);

  const GhostTrack& Track() const { return track_; }
  // Names the replay the track follows (its check value).
  void SetReplayCheck(std::string check) { track_.replayCheck = std::move(check); }

 private:
  GhostTrack track_;
  ObjectRef ball_;
  bool haveLast_ = false;
  double lastTime_ = 0.0;  // stage clock of the last frame seen
  Vec3 lastPosition_{};
};

}  // namespace tb::replay
