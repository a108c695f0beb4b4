// SPDX-License-Identifier: MIT
// Loading a scene of 1,000 objects: parse and validate, then build (creation hooks included).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/scene/scene_data.h"

namespace tb::bench {
namespace {

// Floors, platforms and UI-like objects with a few fields each, as a stage has them.
std::string ThousandObjects() {
  std::string json = R"({"objects":[)";
  for (int i = 0; i < 1000; ++i) {
    json += (i ? "," : "");
    json += R"({"id":"tile)" + std::to_string(i) + R"(","name":"Tile)" + std::to_string(i) +
            R"(","tag":"Floor","position":[)" + std::to_string(i % 40) + ",0," + std::to_string(i / 40) +
            R"(],"rotation":[0,90,0],"scale":[2,0.5,2],"components":[{"type":"Inert","value":1.5}]})";
  }
  return json + "]}";
}

void BM_LoadThousandObjects(benchmark::State& state) {
  const std::string json = ThousandObjects();
  Engine engine;
  for (auto _ : state) {
    std::vector<std::string> errors;
    auto data = ParseSceneText(json, "bench.json", "Bench", errors);
    engine.LoadSceneNow(*data);
    benchmark::DoNotOptimize(engine.Objects().size());
  }
}
BENCHMARK(BM_LoadThousandObjects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tb::bench
