// SPDX-License-Identifier: MIT
#include "replay/ghost_recorder.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace tb::replay {

// Turns ball positions seen at uneven frame times into samples a fixed step apart. Start empties
// the track and looks up the ball once; AfterFrame then adds each sample time the latest frame has
// reached, and keeps that frame as the start of the next line.
void GhostRecorder::Start(const std::string& scene, size_t reserveSamples) {
  track_.scene = scene;
  track_.replayCheck.clear();
  track_.step = kGhostStep;
  track_.positions.clear();
  track_.positions.reserve(reserveSamples);
  ball_ = scene::Find("Player");
  haveLast_ = false;
}

void GhostRecorder::AfterFrame(const Engine& engine, const RunWatch& watch) {
  if (!watch.Released()) return;
  GameObject* ball = ball_.Get();
  if (!ball) return;
  const double now = engine.Clock().gameTime - watch.ReleaseTime();
  const Vec3 position = ball->GetTransform().Position();
  // The first frame has no earlier one, so it serves as both ends: the span is 0, the share 1, and
  // samples already due take the present position.
  if (!haveLast_) {
    haveLast_ = true;
    lastTime_ = now;
    lastPosition_ = position;
  }
  // Every sample time passed since the last frame, on the straight line between the two frames.
  while (static_cast<long>(track_.positions.size()) < kMaxGhostSamples) {
    // The time comes from the sample's index, not from a running sum, so rounding errors do not
    // build up.
    const double at = static_cast<double>(track_.positions.size()) * track_.step;
    if (at > now) break;
    const double span = now - lastTime_;
    // With frames at 0.10 and 0.14, a sample due at 0.12 lies at share 0.5. The break above keeps
    // the share from going past 1.
    const float share = span > 0.0 ? static_cast<float>((at - lastTime_) / span) : 1.0f;
    const float s = share < 0.0f ? 0.0f : share;
    track_.positions.push_back(Vec3{lastPosition_.x + (position.x - lastPosition_.x) * s,
                                    lastPosition_.y + (position.y - lastPosition_.y) * s,
                                    lastPosition_.z + (position.z - lastPosition_.z) * s});
  }
  lastTime_ = now;
  lastPosition_ = position;
}

}  // namespace tb::replay
