// SPDX-License-Identifier: MIT
// Where a frame's time goes. Probe systems sit between the runtime's systems in the frame loop and
// note the clock at each hook, so each gap between two probes is one system's share of that hook,
// and a gap before the first probe is the components' own hooks of that part of the frame.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/engine.h"

namespace tb {
class Runtime;
}

namespace tb::game_bench {

enum class Share { Input, Ui, Physics, Logic, Sound, Drawing, Count };
const char* ShareName(Share share);

class FramePhases {
 public:
  // Puts probes round the runtime's systems (input, UI, physics, sound, drawing). Systems added
  // later (a replay player) come after the last probe.
  explicit FramePhases(Runtime& runtime);
  ~FramePhases();
  FramePhases(const FramePhases&) = delete;
  FramePhases& operator=(const FramePhases&) = delete;

  // Called after each step of the physics system, outside the timed shares.
  void SetAfterPhysicsStep(std::function<void(float)> call) { afterPhysicsStep_ = std::move(call); }

  // One frame of `seconds`, timed.
  void Frame(double seconds);

  double Seconds(Share share) const { return seconds_[static_cast<size_t>(share)]; }
  double TotalSeconds() const;
  // The physics system's own OnPhysicsStep (sync, world step, reports), in seconds.
  double PhysicsStepSeconds() const { return physicsStepSeconds_; }
  long Frames() const { return frames_; }
  void Reset();

  // Called by the probes.
  enum class Hook {
    Input,
    UiInput,
    BeforePhysics,
    PhysicsStep,
    AfterPhysics,
    AfterTicks,
    BeforeGui,
    AfterGui,
    Draw,
    EndFrame
  };
  void Mark(int probe, Hook hook);

 private:
  class Probe;
  Runtime& runtime_;
  std::vector<std::unique_ptr<Probe>> probes_;
  std::vector<EngineSystem*> systems_;  // the runtime's, in frame order
  std::vector<Share> systemShares_;
  std::array<double, static_cast<size_t>(Share::Count)> seconds_{};
  double physicsStepSeconds_ = 0.0;
  std::function<void(float)> afterPhysicsStep_;
  int afterPhysicsProbe_ = 0;
  double last_ = 0.0;
  long frames_ = 0;
};

// Seconds on a steady clock, and this thread's CPU seconds.
double Now();
double ThreadCpu();

}  // namespace tb::game_bench
