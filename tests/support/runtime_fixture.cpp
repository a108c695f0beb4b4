// SPDX-License-Identifier: MIT
#include "runtime_fixture.h"

#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/ui.h"

namespace tb::test {

// Drives a headless runtime frame by frame from a test. Pointer events queued by the test reach
// the device at the next poll, in the order they were queued, while the acceleration is handed
// over again on each poll. The fixture sets the asset roots before it creates the runtime, and
// destroys the runtime before restoring them.
void HandInput::Poll(input::InputDevice& device, const input::InputFrame&) {
  device.SetAcceleration(accel);
  for (const auto& transition : pending_) {
    device.PointerMove(transition.position);
    transition.down ? device.PointerDown(transition.position) : device.PointerUp(transition.position);
  }
  // Each transition is delivered once; kept entries would repeat the press in the next frame.
  pending_.clear();
}

LogLines::LogLines() {
  // The handler holds `this`, so the object cannot be copied and must remove the handler before it
  // goes.
  id_ = log::AddHandler([this](log::Level level, std::string_view line) {
    if (level == log::Level::Info) lines_.emplace_back(line);
  });
}

LogLines::~LogLines() { log::RemoveHandler(id_); }

int LogLines::Count(std::string_view line) const {
  int count = 0;
  // Whole lines are compared, not parts of them.
  for (const auto& entry : lines_) count += entry == line;
  return count;
}

void RuntimeTest::SetUp() {
  log::SetEchoToStderr(false);
  assets::SetRoots(roots);
  RuntimeOptions options;
  options.memoryPrefs = true;
  std::string error;
  runtime = Runtime::Create(options, &error);
  ASSERT_TRUE(runtime) << error;
  runtime->SetInputSource(&input);
}

void RuntimeTest::TearDown() {
  runtime.reset();
  assets::SetRoots(assets::DefaultRoots());
  log::SetEchoToStderr(true);
}

void RuntimeTest::Start(std::string_view sceneName) { ASSERT_EQ(runtime->Start(sceneName), ""); }

void RuntimeTest::Enter(std::string_view sceneName) {
  runtime->GetEngine().RequestLoad(sceneName);
  Frames(1);
  ASSERT_EQ(runtime->GetEngine().ActiveSceneName(), sceneName);
}

void RuntimeTest::Frames(int count) {
  for (int i = 0; i < count; ++i) runtime->Step();
}

void RuntimeTest::Tap(Vec2 screenPixels) {
  input.Press(screenPixels);
  // A frame between press and release lets the game see the pointer down before it goes up.
  Frames(1);
  input.Release(screenPixels);
  Frames(1);
}

GameObject* RuntimeTest::Find(std::string_view name) const { return runtime->GetEngine().Find(name); }

bool RuntimeTest::Click(std::string_view buttonName) { return ui::Click(buttonName); }

double RuntimeTest::RealTime() const { return runtime->GetEngine().RealTime(); }

}  // namespace tb::test
