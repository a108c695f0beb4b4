// SPDX-License-Identifier: MIT
// The frame loop's own cost: 1,000 components with a frame tick and a physics-step hook, 1,000
// objects without any, and the heap allocations of a steady frame.
#include <benchmark/benchmark.h>

#include <string>

#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/scene/scene_data.h"

namespace tb::bench {
namespace {

// Measures what one engine frame costs in a scene filled with copies of a single component type.
// RunFrames builds the scene text with SceneOf, loads it, runs warm-up frames and then times
// RunFrame, with allocations as a counter beside the time. Spinner overrides the tick and
// physics-step hooks and Inert neither, which separates the cost of calling hooks from that of
// holding objects.
class Spinner : public Component {
 public:
  float angle = 0.0f;
  float speed = 90.0f;
  static void Describe(TypeBuilder<Spinner>& t) { t.Field("speed", &Spinner::speed); }
  void OnTick() override { angle += speed * 0.016f; }
  // The decay keeps angle bounded: with one step per tick, the gain of 90 * 0.016 = 1.44 settles
  // near 1,439.
  void OnPhysicsStep() override { angle *= 0.999f; }
};
TILTBALL_COMPONENT(Spinner);

class Inert : public Component {
 public:
  float value = 0.0f;
  static void Describe(TypeBuilder<Inert>& t) { t.Field("value", &Inert::value); }
};
TILTBALL_COMPONENT(Inert);

// A count of 2 gives ids o0 and o1; 0 gives an empty object list.
std::string SceneOf(int count, const char* type) {
  std::string json = R"({"objects":[)";
  for (int i = 0; i < count; ++i) {
    json += (i ? "," : "");
    json += R"({"id":"o)" + std::to_string(i) + R"(","components":[{"type":")" + type + R"("}]})";
  }
  return json + "]}";
}

void Load(Engine& engine, const std::string& json) {
  std::vector<std::string> errors;
  auto data = ParseSceneText(json, "bench.json", "Bench", errors);
  engine.LoadSceneNow(*data);
}

void RunFrames(benchmark::State& state, const char* type) {
  Engine engine;
  Load(engine, SceneOf(static_cast<int>(state.range(0)), type));
  for (int i = 0; i < 120; ++i) engine.RunFrame(1.0 / 60);  // past the first frames
  // Read after the warm-up, so loading and the early frames stay out of the figure.
  const size_t before = HeapAllocationCount();
  long frames = 0;
  for (auto _ : state) {
    engine.RunFrame(1.0 / 60);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(HeapAllocationCount() - before) / static_cast<double>(frames);
}

void BM_FrameWithTickingComponents(benchmark::State& state) { RunFrames(state, "Spinner"); }
void BM_FrameWithInertObjects(benchmark::State& state) { RunFrames(state, "Inert"); }

BENCHMARK(BM_FrameWithTickingComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);
// The run with 0 objects is the baseline for the one with 1,000.
BENCHMARK(BM_FrameWithInertObjects)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tb::bench
