// SPDX-License-Identifier: MIT
#include "frame_phases.h"

#include <ctime>

#include "platform/audio/audio_system.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_system.h"
#include "platform/render/display.h"
#include "platform/render/renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_system.h"

namespace tb::game_bench {

// Splits the wall time of a frame into shares by reading the clock between system hooks. The
// constructor registers the runtime's systems again with a Probe before, between and after them;
// each probe hook calls Mark, which charges the time since last_ to whatever just ran. Frame
// starts the first gap and closes the last. The result depends on hooks running in the order in
// which systems were added.
double Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Counts only time this thread spends running, so waits and other threads' work are left out.
double ThreadCpu() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

const char* ShareName(Share share) {
  switch (share) {
    case Share::Input: return "input";
    case Share::Ui: return "ui";
    case Share::Physics: return "physics";
    case Share::Logic: return "logic";
    case Share::Sound: return "sound";
    case Share::Drawing: return "drawing";
    case Share::Count: break;
  }
  return "?";
}

class FramePhases::Probe : public EngineSystem {
 public:
  Probe(FramePhases& owner, int index) : owner_(owner), index_(index) {}
  void OnInput() override { owner_.Mark(index_, Hook::Input); }
  void OnUiInput() override { owner_.Mark(index_, Hook::UiInput); }
  void BeforePhysics() override { owner_.Mark(index_, Hook::BeforePhysics); }
  void OnPhysicsStep(float seconds) override {
    owner_.Mark(index_, Hook::PhysicsStep);
    // Mark has already closed the physics gap, so the callback runs outside it.
    if (index_ == owner_.afterPhysicsProbe_ && owner_.afterPhysicsStep_) {
      owner_.afterPhysicsStep_(seconds);
      // Starts a new gap, so the callback's time goes to no share.
      owner_.last_ = Now();
    }
  }
  void AfterPhysics(float) override { owner_.Mark(index_, Hook::AfterPhysics); }
  void AfterTicks() override { owner_.Mark(index_, Hook::AfterTicks); }
  void BeforeGui() override { owner_.Mark(index_, Hook::BeforeGui); }
  void AfterGui() override { owner_.Mark(index_, Hook::AfterGui); }
  void Draw() override { owner_.Mark(index_, Hook::Draw); }
  void EndFrame() override { owner_.Mark(index_, Hook::EndFrame); }

 private:
  FramePhases& owner_;
  int index_;
};

FramePhases::FramePhases(Runtime& runtime) : runtime_(runtime) {
  systems_ = {&runtime.Input(), &runtime.Ui(), &runtime.Physics(), &runtime.Audio()};
  systemShares_ = {Share::Input, Share::Ui, Share::Physics, Share::Sound};
  // Without a display the drawing share stays at zero.
  if (Display* display = runtime.GetDisplay()) {
    systems_.push_back(&display->GetRenderer());
    systemShares_.push_back(Share::Drawing);
  }
  Engine& engine = runtime.GetEngine();
  // All are removed first so that the loop below can add them back with probes in between.
  for (EngineSystem* system : systems_) engine.RemoveSystem(system);
  // One probe more than systems: with a display, 5 systems get probes 0 to 5, and probe 3 follows
  // physics.
  for (size_t i = 0; i <= systems_.size(); ++i) {
    probes_.push_back(std::make_unique<Probe>(*this, static_cast<int>(i)));
    engine.AddSystem(probes_.back().get());
    if (i < systems_.size()) engine.AddSystem(systems_[i]);
    if (i > 0 && systems_[i - 1] == &runtime.Physics()) afterPhysicsProbe_ = static_cast<int>(i);
  }
}

// Removes only the probes; the systems stay registered. The runtime must still exist.
FramePhases::~FramePhases() {
  for (auto& probe : probes_) runtime_.GetEngine().RemoveSystem(probe.get());
}

void FramePhases::Reset() {
  seconds_.fill(0.0);
  physicsStepSeconds_ = 0.0;
  frames_ = 0;
}

double FramePhases::TotalSeconds() const {
  double total = 0.0;
  for (double s : seconds_) total += s;
  return total;
}

void FramePhases::Mark(int probe, Hook hook) {
  const double now = Now();
  const double gap = now - last_;
  last_ = now;
  // Probe 3 charges systemShares_[2], which is physics. Its step time is also added to
  // physicsStepSeconds_, so that figure is part of the physics share, not an extra.
  if (probe > 0) {
    // Between probe i-1 and probe i ran system i-1's hook.
    const size_t system = static_cast<size_t>(probe - 1);
    seconds_[static_cast<size_t>(systemShares_[system])] += gap;
    if (systemShares_[system] == Share::Physics && hook == Hook::PhysicsStep) physicsStepSeconds_ += gap;
    return;
  }
  // Before the first probe of a hook ran the components' hooks of that part of the frame.
  switch (hook) {
    case Hook::Input: seconds_[static_cast<size_t>(Share::Input)] += gap; break;
    case Hook::AfterGui: seconds_[static_cast<size_t>(Share::Ui)] += gap; break;  // OnGui passes
    default: seconds_[static_cast<size_t>(Share::Logic)] += gap; break;  // first-frame, physics-step, tick hooks
  }
}

void FramePhases::Frame(double seconds) {
  // Restarted for each frame, so time spent between frames is not counted.
  last_ = Now();
  runtime_.Step(seconds);
  // After the last probe: destructions and a scene switch.
  Mark(0, Hook::EndFrame);
  ++frames_;
}

}  // namespace tb::game_bench
