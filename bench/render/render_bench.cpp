// SPDX-License-Identifier: MIT
// Frames per second and draw calls of the heaviest stage at 540 x 960, drawn the way the game
// draws it (engine frame, UI layout, shadow map, scene, sky, UI). Run under Xvfb, or anywhere
// with SDL's offscreen driver:
//   xvfb-run -a -s '-screen 0 1280x1024x24' build/bench/render/render_bench
// TILTBALL_BENCH_SHOT=file.png saves the last frame; TILTBALL_BENCH_SHADOW_MAP=N draws an N x N
// shadow map instead of the renderer's default. all_threads_cpu_ms is the CPU time of every
// thread per frame (the software renderer's own threads included). Heap allocations are counted (the GL driver's
// own C allocations are not seen).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "alloc_counter.h"
#include "heavy_stage.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/screen.h"
#include "platform/render/display.h"
#include "platform/render/render.h"
#include "platform/scene/scene_data.h"
#include "platform/ui/ui_system.h"

namespace {

void HeavyStage(benchmark::State& state) {
  const int tilesPerSide = static_cast<int>(state.range(0));
  tb::DisplayDef def = tb::ScreenshotDisplayDef(540, 960);
  if (const char* size = std::getenv("TILTBALL_BENCH_SHADOW_MAP"); size && *size) {
    def.renderer.shadowMapSize = std::atoi(size);
  }
  const char* x = std::getenv("DISPLAY");
  def.window.hidden = !(x && *x);  // a real, mapped window when there is an X server
  std::string error;
  auto display = tb::OpenDisplay(def, &error);
  if (!display) {
    state.SkipWithError(error.c_str());
    return;
  }
  tb::screen::SetSize(540, 960);
  tb::Engine engine;
  tb::ui::UiSystem ui;
  engine.AddSystem(&ui);
  engine.AddSystem(&display->GetRenderer());
  std::vector<std::string> errors;
  auto data = tb::ParseSceneText(tb::render_bench::HeavyStageJson(tilesPerSide), "HeavyStage.json", "Stage25", errors);
  if (!data) {
    state.SkipWithError(errors.empty() ? "scene error" : errors.front().c_str());
    return;
  }
  if (auto loadError = engine.LoadSceneNow(*data); !loadError.empty()) {
    state.SkipWithError(loadError.c_str());
    return;
  }
  if (state.range(1) == 0) engine.Find("sun")->GetComponent<tb::DirectionalLight>()->shadows = false;
  tb::GameObject* ball = engine.Find("Player");
  tb::GameObject* camera = engine.Find("camera");
  auto& renderer = display->GetRenderer();
  for (int i = 0; i < 5; ++i) engine.RunFrame(1.0 / 60);  // uploads and first layouts
  renderer.Finish();

  long frames = 0;
  double drawCalls = 0, instances = 0, quads = 0;
  const size_t allocationsBefore = tb::HeapAllocationCount();
  // Every thread's CPU time, the software renderer's included: on a shared machine wall time
  // mostly says how busy the others are.
  auto processCpu = [] {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
  };
  const double cpuBefore = processCpu();
  for (auto _ : state) {
    // The ball rolls and the camera follows, so shadows and culling change every frame.
    const float t = static_cast<float>(frames) * 0.02f;
    ball->GetTransform().SetPosition({std::sin(t) * 6.0f, 0.5f, std::cos(t * 0.7f) * 6.0f});
    camera->GetTransform().SetPosition(ball->GetTransform().Position() + tb::Vec3{0, 4.0f, -5.0f});
    engine.RunFrame(1.0 / 60);
    renderer.Finish();
    const auto& stats = renderer.LastFrameStats();
    drawCalls += stats.drawCalls;
    instances += stats.instances;
    quads += stats.uiQuads;
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(tb::HeapAllocationCount() - allocationsBefore) / static_cast<double>(frames);
  state.counters["all_threads_cpu_ms"] = 1e3 * (processCpu() - cpuBefore) / static_cast<double>(frames);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = drawCalls / static_cast<double>(frames);
  state.counters["objects_drawn"] = instances / static_cast<double>(frames);
  state.counters["ui_quads"] = quads / static_cast<double>(frames);
  state.SetLabel(display->GetWindow().RendererName());
  if (const char* shot = std::getenv("TILTBALL_BENCH_SHOT"); shot && *shot) renderer.SaveScreenshot(shot);
  engine.RemoveSystem(&renderer);
  engine.RemoveSystem(&ui);
}

// 20 x 20 = 400 floor tiles (plus walls, platforms, switches, boxes: about 500 objects).
// Second argument: shadows on (1) or off (0).
BENCHMARK(HeavyStage)->Args({20, 1})->Args({20, 0})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
