// SPDX-License-Identifier: MIT
// The UI's share of a frame on a screen like the stage select: 25 stage buttons with labels, a
// title and a back button, laid out, hit-tested and turned into quads every frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/input/input_device.h"
#include "platform/input/input_system.h"
#include "platform/scene/scene_data.h"
#include "platform/ui/ui_system.h"

namespace tb {
namespace {

// Measures what one engine frame costs when input and UI are its only systems. The scene is
// composed as JSON text, parsed and loaded once; each benchmark iteration then runs one frame of
// 1/60 s, in which the tap source may feed the input device. Both benchmarks share one driver,
// which warms the engine up before it reads the allocation counter, so setup and first-use costs
// stay out of the per-frame figure.
std::string StageSelectScene() {
  std::string json = R"({"objects":[{"id":"canvas","name":"Canvas","components":[{"type":"Canvas"},
    {"type":"RectTransform"}],"children":[
    {"id":"bg","name":"Background","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
      "sizeDelta":[0,0]},{"type":"Image","color":[0.2,0.4,0.8,1]}]},
    {"id":"title","name":"Title","components":[{"type":"RectTransform","anchorMin":[0,1],"anchorMax":[1,1],
      "pivot":[0.5,1],"sizeDelta":[0,200]},{"type":"Text","text":"Stage Select","fontSize":100}]},
    {"id":"back","name":"BackButton","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[0,0],
      "pivot":[0,0],"anchoredPosition":[40,40],"sizeDelta":[300,120]},{"type":"Image"},{"type":"Button"}],
      "children":[{"id":"backText","name":"BackText","components":[{"type":"RectTransform","anchorMin":[0,0],
      "anchorMax":[1,1],"sizeDelta":[0,0]},{"type":"Text","text":"Back","fontSize":60}]}]})";
  for (int n = 1; n <= 25; ++n) {
    // Fills a 5 by 5 grid row by row from the top left, 200 units apart: button 7 has col 1 and
    // row 1, so it sits at (-200, 200), and button 25 ends at (400, -400).
    const int col = (n - 1) % 5, row = (n - 1) / 5;
    const std::string x = std::to_string(-400 + col * 200), y = std::to_string(400 - row * 200);
    const std::string id = std::to_string(n);
    json += R"(,{"id":"b)" + id + R"(","name":"Stage)" + id + R"(Btn","components":[{"type":"RectTransform",
      "anchoredPosition":[)" +
            x + "," + y + R"(],"sizeDelta":[160,160]},{"type":"Image"},{"type":"Button"}],
      "children":[{"id":"t)" +
            id + R"(","name":"Text)" + id + R"(","components":[{"type":"RectTransform",
      "anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},{"type":"Text","text":")" +
            id + R"(","fontSize":70}]}]})";
  }
  // The text above leaves the canvas's child list open so that each button can be appended with a
  // leading comma; this closes that list, the canvas, the object list and the root.
  return json + "]}]}";
}

// Presses and releases an empty spot of the screen every frame (the pointer path without a click).
class TapSource : public input::InputSource {
 public:
  bool tapping = false;
  void Poll(input::InputDevice& device, const input::InputFrame&) override {
    if (!tapping) return;
    // Press and release come in the same poll, so no press is carried over into the next frame.
    device.PointerDown({540, 1800});
    device.PointerUp({540, 1800});
  }
};

void RunUiFrames(benchmark::State& state, bool tapping) {
  input::InputSystem input;
  ui::UiSystem ui;
  TapSource source;
  source.tapping = tapping;
  input.SetSource(&source);
  Engine engine;
  engine.AddSystem(&input);
  engine.AddSystem(&ui);
  std::vector<std::string> errors;
  auto data = ParseSceneText(StageSelectScene(), "bench.json", "StageSelect", errors);
  // An empty string from LoadSceneNow means success; the null test comes first because data is
  // dereferenced here.
  if (!data || !engine.LoadSceneNow(*data).empty()) {
    state.SkipWithError("the scene does not load");
    return;
  }
  for (int i = 0; i < 10; ++i) engine.RunFrame(1.0 / 60);  // glyphs rasterised, lists at capacity
  const size_t before = HeapAllocationCount();
  long frames = 0;
  for (auto _ : state) {
    engine.RunFrame(1.0 / 60);
    ++frames;
  }
  // The fallback to 1 avoids dividing by zero if the loop never ran.
  state.counters["allocs/frame"] =
      static_cast<double>(HeapAllocationCount() - before) / static_cast<double>(frames ? frames : 1);
  state.counters["quads"] = static_cast<double>(ui.List().quads.size());
  // The engine was given plain pointers to these locals, so they are detached before going out of
  // scope.
  engine.RemoveSystem(&ui);
  engine.RemoveSystem(&input);
}

void BM_UiFrame_StageSelect(benchmark::State& state) { RunUiFrames(state, false); }
void BM_UiFrame_StageSelectTapEveryFrame(benchmark::State& state) { RunUiFrames(state, true); }
BENCHMARK(BM_UiFrame_StageSelect);
BENCHMARK(BM_UiFrame_StageSelectTapEveryFrame);

}  // namespace
}  // namespace tb
