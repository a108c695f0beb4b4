// SPDX-License-Identifier: MIT
// Runs the test stage (tests/data/stage) headless through the whole platform: the runtime with
// silent sound, in-memory preferences and an input source the test sets by hand, one frame of
// 1/60 s at a time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/vec.h"
#include "platform/core/engine.h"
#include "platform/input/input_device.h"
#include "platform/input/source.h"
#include "platform/runtime/runtime.h"

namespace tb {
class GameObject;
class AudioOutput;
class RigidBody;
}  // namespace tb

namespace tb::test {

// Holds whatever the test last set, every frame.
class HandInput : public input::InputSource {
 public:
  Vec3 accel = input::kRestAcceleration;  // g; the rest pose reads as "no tilt"
  int touches = 0;
  float horizontal = 0.0f;
  float vertical = 0.0f;
  void Poll(input::InputDevice& device, const input::InputFrame& frame) override;
};

// Collects the game's log lines while it lives.
class LogLines {
 public:
  LogLines();
  ~LogLines();
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;
  int Count(std::string_view line) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  int id_ = 0;
};

// Every process-wide stage flag and reference back to its start-of-program value, and the
// single instances forgotten (each test builds a new engine).
void ResetStageState();

class StageTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // Runs `count` frames of 1/60 s.
  void Frames(int count = 1);
  // Requests `sceneName` and runs the frame at whose end it takes over (its creation hooks have
  // run; its first frame is the next one).
  void Enter(std::string_view sceneName);
  // Enters the stage and plays it through the fade-in and the first touch: play is running.
  void EnterAndStart(std::string_view sceneName);
  // Presses and releases the named button through the UI; fails the test if it cannot.
  void Click(std::string_view buttonName);

  // Whether an active object has this name.
  bool Shown(std::string_view name) const;
  GameObject& Ball() const;
  RigidBody& BallBody() const;
  // Puts the ball at `position` at rest (the body follows the transform at the next step).
  void PlaceBall(Vec3 position);
  // The first component of type T on any object, shown or hidden.
  template <class T>
  T* AnyComponent() const {
    for (const auto& object : runtime->GetEngine().Objects()) {
      if (auto* component = object->GetComponent<T>()) return component;
    }
    return nullptr;
  }
  // The output the music player plays on.
  AudioOutput& Music() const;
  const std::string& SceneName() const;
  float TimeScale() const;

  HandInput input;
  std::unique_ptr<Runtime> runtime;
};

}  // namespace tb::test
