// SPDX-License-Identifier: MIT
// A headless stage for the gimmick tests: the whole runtime (engine, physics, silent audio) on a
// virtual clock of one physics step per frame, a scene given as inline JSON, and the game log.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/runtime/runtime.h"

namespace tb::test {

class GimmickStage : public ::testing::Test {
 protected:
  static constexpr double kStep = 0.02;  // s: one frame runs exactly one physics step

  void SetUp() override;
  void TearDown() override;

  // A fresh runtime: the game clock starts again from 0, as when the application starts.
  void Restart();
  // Parses `json` and makes it the scene; fails the test on errors.
  void Load(const std::string& json);
  // Loads a scene file by name from the asset roots.
  void LoadScene(std::string_view name);
  void Frames(int count);

  Engine& GetEngine() { return runtime_->GetEngine(); }
  GameObject& Obj(std::string_view name);
  template <class T>
  T& Get(std::string_view name) {
    T* component = Obj(name).GetComponent<T>();
    EXPECT_TRUE(component) << name;
    return *component;
  }
  Vec3 Pos(std::string_view name) { return Obj(name).GetTransform().Position(); }
  // Puts an object somewhere else at once (a body is teleported at the next step).
  void Place(std::string_view name, Vec3 position) { Obj(name).GetTransform().SetPosition(position); }

  // Sends a contact or trigger report to `receiver` from the object `from`, as the physics does.
  void Report(std::string_view receiver, Engine::ContactEvent event, std::string_view from);

  // Game log lines (not warnings) since SetUp or the last ClearLog.
  const std::vector<std::string>& Log() const { return log_; }
  int LogCount(std::string_view line) const;
  void ClearLog() { log_.clear(); }
  // Engine warnings since SetUp.
  const std::vector<std::string>& Warnings() const { return warnings_; }

 private:
  std::unique_ptr<Runtime> runtime_;
  std::vector<std::string> log_;
  std::vector<std::string> warnings_;
  int handler_ = 0;
};

// One ball ("Player") resting at `position` on nothing in particular: radius 0.5, mass `mass`.
std::string Ball(Vec3 position, float mass = 1.0f);

}  // namespace tb::test
