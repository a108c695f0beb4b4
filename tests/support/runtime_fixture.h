// SPDX-License-Identifier: MIT
// Runs scenes of tests/data/services headless through the whole platform (the lead's runtime):
// silent sound, in-memory preferences, the virtual clock at 60 frames per second, and input that
// the test sets by hand.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/vec.h"
#include "platform/input/input_device.h"
#include "platform/input/source.h"
#include "platform/runtime/runtime.h"

namespace tb {
class GameObject;
}

namespace tb::test {

class HandInput : public input::InputSource {
 public:
  Vec3 accel = input::kRestAcceleration;  // g
  // Pointer presses and releases delivered with the next frame.
  void Press(Vec2 screenPixels) { pending_.push_back({true, screenPixels}); }
  void Release(Vec2 screenPixels) { pending_.push_back({false, screenPixels}); }
  void Poll(input::InputDevice& device, const input::InputFrame& frame) override;

 private:
  std::vector<input::PointerTransition> pending_;
};

// The game's log lines (not the engine's warnings) while it lives.
class LogLines {
 public:
  LogLines();
  ~LogLines();
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;
  int Count(std::string_view line) const;
  const std::vector<std::string>& All() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  int id_ = 0;
};

class RuntimeTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // Loads the scene now; its first frame is the next one.
  void Start(std::string_view sceneName);
  // Requests the scene and runs the frame at whose end it takes over.
  void Enter(std::string_view sceneName);
  void Frames(int count = 1);
  // A press and release at one point, over two frames.
  void Tap(Vec2 screenPixels);
  // The first active object of that name, or null.
  GameObject* Find(std::string_view name) const;
  bool Shown(std::string_view name) const { return Find(name) != nullptr; }
  // Clicks the named retained-UI button through the pointer path; false when the click would not
  // reach it (hidden, covered).
  bool Click(std::string_view buttonName);
  double RealTime() const;

  // Searched for scenes and assets; a fixture may change them in its constructor.
  std::vector<std::filesystem::path> roots{TILTBALL_TEST_DATA "/services"};
  HandInput input;
  std::unique_ptr<Runtime> runtime;
};

}  // namespace tb::test
