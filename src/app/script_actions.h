// SPDX-License-Identifier: MIT
// Applies a script's one-frame actions (button clicks, application pause reports) in the frame
// loop's input step, after the UI has read the pointer, and records the frame line and dumps of
// `tiltball sim` after the frame ticks.
#pragma once

#include <functional>

#include "platform/core/engine.h"

namespace tb {
namespace input {
class ScriptSource;
}

class ScriptActions : public EngineSystem {
 public:
  ScriptActions(Engine& engine, input::ScriptSource* script) : engine_(engine), script_(script) {}
  void OnUiInput() override;
  void AfterTicks() override;
  // Runs after each frame's ticks (the sim writes its frame line and dumps there).
  void SetAfterTicks(std::function<void()> callback) { afterTicks_ = std::move(callback); }

 private:
  Engine& engine_;
  input::ScriptSource* script_;
  std::function<void()> afterTicks_;
};

}  // namespace tb
