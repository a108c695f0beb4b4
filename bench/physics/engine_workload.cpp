// SPDX-License-Identifier: MIT
#include "engine_workload.h"

#include <chrono>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_data.h"

namespace workload {
namespace {

// Loads the reference world from a scene file into Tiltball's engine and times it frame by frame.
// RunEngine points this global at the caller's counters, RunScene loads the scene and steps it,
// and the components add to the counters as the engine calls their hooks. WorkloadDriver moves the
// world in each physics step, while WorkloadCounter tallies the reports. The hooks use the pointer
// without a null check, so it has to be set for as long as the engine lives, and two runs must not
// overlap.
Counters* gCounters = nullptr;

// Counts the reports its object hears. A contact between two counting objects is counted once.
class WorkloadCounter : public tb::Component {
 public:
  bool triggers = false;  // counts trigger reports (on a volume) instead of contacts
  long continues = 0;

  static void Describe(tb::TypeBuilder<WorkloadCounter>& t) {
    t.Field("triggers", &WorkloadCounter::triggers, "count trigger reports instead of contacts");
  }
  void OnContactBegin(const tb::Contact& c) override {
    if (!triggers && Mine(c)) ++gCounters->contactBegin;
  }
  void OnContactContinue(const tb::Contact&) override { ++continues; }
  void OnContactEnd(const tb::Contact& c) override {
    if (!triggers && Mine(c)) ++gCounters->contactEnd;
  }
  void OnTriggerEntered(const tb::Contact&) override {
    // No Mine test here: a counter with the flag off ignores trigger reports, so a ball with its
    // own counter adds nothing to the volume's count.
    if (triggers) ++gCounters->trigEnter;
  }
  void OnTriggerOccupied(const tb::Contact&) override { ++continues; }
  void OnTriggerLeft(const tb::Contact&) override {
    if (triggers) ++gCounters->trigExit;
  }

 private:
  // Both objects of a pair hear the same contact. If both carry a counter, only the one at the
  // lower address counts it; if the other has none, this one does.
  bool Mine(const tb::Contact& c) const { return !c.other->GetComponent<WorkloadCounter>() || &Object() < c.other; }
};
TILTBALL_COMPONENT(WorkloadCounter);

// Before each step: respawns, the platforms' sine paths, the push on the ball.
class WorkloadDriver : public tb::Component {
 public:
  static void Describe(tb::TypeBuilder<WorkloadDriver>&) {}

  // Looks the bodies up once, in the untimed first frame. The results are used unchecked, so the
  // scene must hold "ball", "platform0" to "platform19" and "crate0" to "crate9", each with a
  // RigidBody.
  void OnFirstFrame() override {
    tb::Engine& engine = Object().GetEngine();
    ball_ = engine.Find("ball")->GetComponent<tb::RigidBody>();
    for (int k = 0; k < kPlatforms; ++k) {
      platforms_.push_back(engine.Find("platform" + std::to_string(k))->GetComponent<tb::RigidBody>());
    }
    for (int c = 0; c < kCrates; ++c) {
      crates_.push_back(engine.Find("crate" + std::to_string(c))->GetComponent<tb::RigidBody>());
    }
  }

  void OnPhysicsStep() override {
    // Raised before use, so the first step passes s = 1 to PlatformX, where s = 0 means the
    // starting place.
    ++step_;
    if (ball_->GetTransform().Position().y < kRespawnBelowY) {
      Respawn(*ball_, {kSphereStart[0], kSphereStart[1], kSphereStart[2]});
      ++gCounters->sphereRespawns;
    }
    for (int c = 0; c < kCrates; ++c) {
      tb::RigidBody& crate = *crates_[static_cast<size_t>(c)];
      if (crate.GetTransform().Position().y < kRespawnBelowY) {
        // Crate c belongs to every second platform: crate 9 returns to platform 18. The position
        // is read before the loop below sends the platforms on.
        const tb::Vec3 top = platforms_[static_cast<size_t>(2 * c)]->Position();
        // A platform's top is at 0.55 + 0.25 = 0.80, so a resting crate has its centre at 1.30;
        // 1.31 drops it from 0.01 above.
        Respawn(crate, {top.x, kCrateRespawnY, top.z});
        ++gCounters->crateRespawns;
      }
    }
    for (int k = 0; k < kPlatforms; ++k) {
      platforms_[static_cast<size_t>(k)]->MovePosition({PlatformX(k, step_), kPlatformY, PlatformZ(k)});
    }
    ball_->AddForce({kPush[0], kPush[1], kPush[2]});
  }

  int AwakeCrates() const {
    int awake = 0;
    for (const tb::RigidBody* crate : crates_) awake += crate->IsSleeping() ? 0 : 1;
    return awake;
  }

 private:
  static void Respawn(tb::RigidBody& body, tb::Vec3 position) {
    body.GetTransform().SetPosition(position);
    body.GetTransform().SetRotation(tb::Quat::Identity());
    // Without clearing both velocities the body would keep the speed of its fall.
    body.SetVelocity({});
    body.SetAngularVelocity({});
  }

  long step_ = 0;
  tb::RigidBody* ball_ = nullptr;
  std::vector<tb::RigidBody*> platforms_;
  std::vector<tb::RigidBody*> crates_;
};
TILTBALL_COMPONENT(WorkloadDriver);

}  // namespace

namespace {

std::string RunScene(const std::string& sceneFile, long steps, Timing& timing, Counters& counters) {
  // Declared before the engine, so it is destroyed after the engine that holds a pointer to it.
  tb::PhysicsSystem physics;
  tb::Engine engine;
  engine.AddSystem(&physics);
  std::vector<std::string> errors;
  std::unique_ptr<tb::SceneData> scene = tb::ParseSceneFile(sceneFile, "StageWorkload", errors);
  if (!scene) return errors.empty() ? "cannot read " + sceneFile : errors.front();
  if (std::string error = engine.LoadSceneNow(*scene); !error.empty()) return error;
  engine.RunFrame(0.0);  // first-frame hooks; no physics step yet

  constexpr double kFrame = kStep;  // one physics step per frame
  // Sized before the clock starts, so the timed loop never grows the vector.
  timing.stepMicros.assign(static_cast<size_t>(steps), 0.0);
  using Clock = std::chrono::steady_clock;
  timing.firstStepUnixMicros =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  const auto start = Clock::now();
  auto frameStart = start;
  for (long s = 0; s < steps; ++s) {
    engine.RunFrame(kFrame);
    const auto frameEnd = Clock::now();
    timing.stepMicros[static_cast<size_t>(s)] =
        std::chrono::duration<double, std::micro>(frameEnd - frameStart).count();
    // Each frame starts at the previous frame's end, so the samples leave no gaps between them.
    frameStart = frameEnd;
  }
  timing.totalMicros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  // A different count would mean that the samples are not times of single steps, so the run is
  // reported as failed.
  if (engine.PhysicsStepCount() != steps)
    return "the engine ran " + std::to_string(engine.PhysicsStepCount()) + " steps";
  if (tb::GameObject* driver = engine.Find("driver")) {
    counters.awakeCrates = driver->GetComponent<WorkloadDriver>()->AwakeCrates();
  }
  return {};
}

}  // namespace

std::string RunEngine(const std::string& sceneFile, long steps, Timing& timing, Counters& counters) {
  gCounters = &counters;
  const std::string error = RunScene(sceneFile, steps, timing, counters);
  // RunScene has already destroyed its engine here, so no component is left to use the pointer.
  gCounters = nullptr;
  return error;
}

}  // namespace workload
