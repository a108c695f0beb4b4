// SPDX-License-Identifier: MIT
// The test stage in steady play: the ball rolling under tilt with the follow camera turning,
// through the whole headless platform (input, UI, physics, silent sound), and the same with only
// the ball's and camera's own hooks. Counters: heap allocations per frame or per call.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"

#include <cstdio>
#include <memory>
#include <string>

#include "audio/music_player.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input_device.h"
#include "platform/input/source.h"
#include "platform/physics/physics.h"
#include "platform/runtime/runtime.h"
#include "services/admob_manager.h"
#include "stage/follow_player_camera.h"
#include "stage/game_controller.h"
#include "stage/player.h"
#include "stage/stage_state.h"

namespace tb::bench {
namespace {

class SteadyTilt : public input::InputSource {
 public:
  Vec3 accel = input::kRestAcceleration;
  int touches = 0;
  void Poll(input::InputDevice& device, const input::InputFrame&) override {
    device.SetAcceleration(accel);
    device.SetTouchCount(touches);
  }
};

// A runtime on the test stage, played through the fade and the first touch, the ball rolling to
// and fro along the floor: a player tilting it back toward the middle (a spring on its distance
// from the start). No sideways tilt: the camera follows without turning, so the ball stays on the
// narrow floor for as long as the benchmark runs.
struct PlayingStage {
  SteadyTilt input;
  std::unique_ptr<Runtime> runtime;
  Transform* ball = nullptr;
  long frame = 0;

  void Step() {
    const float z = ball->Position().z;
    input.accel = {0.0f, -0.6f - 0.05f * z, -0.8f};
    ++frame;
    runtime->Step();
  }

  PlayingStage() {
    // Each run builds a new engine: forget the last one's single instances and stage references.
    MusicPlayer::instance = nullptr;
    AdmobManager::instance = nullptr;
    stage::Reset();
    log::SetEchoToStderr(false);
    assets::SetRoots({TILTBALL_TEST_DATA "/stage"});
    RuntimeOptions options;
    options.memoryPrefs = true;
    std::string error;
    runtime = Runtime::Create(options, &error);
    if (!runtime) {
      std::fprintf(stderr, "runtime: %s\n", error.c_str());
      std::abort();
    }
    runtime->SetInputSource(&input);
    runtime->Start("Title");
    runtime->Step();
    scene::Load("Stage1");
    for (int i = 0; i < 36; ++i) runtime->Step();
    input.touches = 1;
    runtime->Step();
    input.touches = 0;
    ball = &scene::Find("Player")->GetTransform();
    input.accel = {0.0f, -0.4f, -0.8f};  // a push to set it rolling
    for (int i = 0; i < 20; ++i) runtime->Step();
    for (int i = 0; i < 600; ++i) Step();
  }
};

void BM_StageFrame(benchmark::State& state) {
  PlayingStage stage;
  const size_t before = HeapAllocationCount();
  long frames = 0;
  for (auto _ : state) {
    stage.Step();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(HeapAllocationCount() - before) / static_cast<double>(frames);
  // Still in play at the end: on the floor, no goal, no fail.
  state.counters["in_play"] = stage::State().isGround && !stage::State().pauseFlg ? 1 : 0;
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMicrosecond);

// One physics step and one frame tick of the ball, and one tick of the camera.
void BM_BallHooks(benchmark::State& state) {
  PlayingStage stage;
  auto* player = scene::Find("Player")->GetComponent<Player>();
  FollowPlayerCamera* camera = nullptr;
  for (const auto& object : stage.runtime->GetEngine().Objects()) {
    if (auto* found = object->GetComponent<FollowPlayerCamera>()) camera = found;
  }
  const size_t before = HeapAllocationCount();
  long calls = 0;
  for (auto _ : state) {
    player->OnPhysicsStep();
    player->OnTick();
    camera->OnTick();
    ++calls;
  }
  state.counters["allocs_per_call"] = static_cast<double>(HeapAllocationCount() - before) / static_cast<double>(calls);
}
BENCHMARK(BM_BallHooks)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace tb::bench
