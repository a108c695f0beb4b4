#include "platform/input/input_system.h"

#include "platform/core/engine.h"

namespace tb::input {
namespace {
InputSystem* gCurrent = nullptr;
}

InputSystem::InputSystem() : previous_(gCurrent) { gCurrent = this; }

InputSystem::~InputSystem() {
  if (gCurrent == this) gCurrent = previous_;
}

InputSystem* InputSystem::Current() { return gCurrent; }

void InputSystem::OnInput() {
  InputFrame frame;
  if (Engine::HasCurrent()) {
    const Engine& engine = Engine::Current();
    frame.frame = engine.FrameCount();
    frame.unscaledSeconds = engine.UnscaledDeltaTime();
    frame.timeScale = engine.TimeScale();
  }
  Poll(frame);
}

void InputSystem::Poll(const InputFrame& frame) {
  device_.BeginFrame();
  if (source_) source_->Poll(device_, frame);
  device_.Advance(frame.unscaledSeconds);
}

}  // namespace tb::input
