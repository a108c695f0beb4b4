// SPDX-License-Identifier: MIT
// Replay files: any bytes are refused with a message naming the file or read into a replay that
// writes back to the same text; a short replay that reads plays back in the headless game
// without a fault, whatever its clock, screen size, state values and input say.
#include <string>

#include "fuzz_support.h"
#include "platform/core/engine.h"
#include "platform/runtime/runtime.h"
#include "replay/replay_player.h"
#include "replay/replay_text.h"

namespace {

tb::Runtime* gRuntime = nullptr;

void Expect(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tb::fuzz::Start();
  gRuntime = tb::fuzz::SharedRuntime();
  return gRuntime ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Inputs without a check line get the right one, so that mutations reach the body of the format
  // rather than all stopping at the check value.
  std::string text(tb::fuzz::AsText(data, size));
  if (text.find("\ncheck ") == std::string::npos) {
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += "check " + tb::replay::Digest(text) + "\n";
  }
  tb::replay::Replay replay;
  std::string error;
  if (!tb::replay::FromText(text, "fuzz.replay", replay, error)) {
    Expect(error.rfind("fuzz.replay", 0) == 0);  // the message names the file
    return 0;
  }
  const std::string written = tb::replay::ToText(replay);
  tb::replay::Replay again;
  Expect(tb::replay::FromText(written, "again.replay", again, error));
  Expect(tb::replay::ToText(again) == written);

  if (replay.frames.size() > 240) return 0;
  tb::Engine& engine = gRuntime->GetEngine();
  if (!engine.LoadSceneNow(replay.scene).empty()) return 0;  // no such scene here
  tb::replay::ReplayPlayer player(std::move(replay));
  gRuntime->SetInputSource(&player);
  engine.AddSystem(&player);
  player.AfterSceneLoad(engine.ActiveSceneName());
  for (int frame = 0; frame < 300 && !player.Finished(); ++frame) gRuntime->Step(player.FrameSeconds());
  engine.RemoveSystem(&player);
  gRuntime->SetInputSource(nullptr);
  return 0;
}
