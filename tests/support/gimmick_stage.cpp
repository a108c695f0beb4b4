// SPDX-License-Identifier: MIT
#include "gimmick_stage.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/scene/scene_data.h"

namespace tb::test {

// Hosts a headless runtime for one test and sorts its log lines into two lists the test can check.
// SetUp installs the log handler before the first runtime exists, so start-up lines are caught
// too. Tests then load a scene, step frames and inspect objects, or inject contacts through
// Report.
void GimmickStage::SetUp() {
  log::SetEchoToStderr(false);
  handler_ = log::AddHandler([this](log::Level level, std::string_view line) {
    (level == log::Level::Info ? log_ : warnings_).emplace_back(line);
  });
  Restart();
}

void GimmickStage::Restart() {
  // Destroys the old runtime first; plain assignment would keep it alive while the new one is
  // created.
  runtime_.reset();
  RuntimeOptions options;
  options.memoryPrefs = true;
  options.frameSeconds = kStep;
  std::string error;
  runtime_ = Runtime::Create(options, &error);
  ASSERT_TRUE(runtime_) << error;
}

void GimmickStage::TearDown() {
  // Goes before the handler, so lines logged during shutdown are still collected.
  runtime_.reset();
  log::RemoveHandler(handler_);
  log::SetEchoToStderr(true);
}

void GimmickStage::Load(const std::string& json) {
  std::vector<std::string> errors;
  auto data = ParseSceneText(json, "gimmick_test.json", "GimmickTest", errors);
  ASSERT_TRUE(data) << (errors.empty() ? "" : errors.front());
  const std::string error = GetEngine().LoadSceneNow(*data);
  ASSERT_EQ(error, "");
}

void GimmickStage::LoadScene(std::string_view name) { ASSERT_EQ(runtime_->Start(name), ""); }

void GimmickStage::Frames(int count) {
  for (int i = 0; i < count; ++i) runtime_->Step();
}

GameObject& GimmickStage::Obj(std::string_view name) {
  GameObject* object = GetEngine().Find(name);
  // gtest reports an escaping exception as the test's failure.
  if (!object) throw std::runtime_error("no active object named " + std::string(name));
  return *object;
}

void GimmickStage::Report(std::string_view receiver, Engine::ContactEvent event, std::string_view from) {
  Contact contact;
  // Only `other` is filled in; the remaining fields keep their defaults.
  contact.other = &Obj(from);
  GetEngine().SendContact(Obj(receiver), event, contact);
}

int GimmickStage::LogCount(std::string_view line) const {
  // Counts whole lines equal to `line`, not lines that contain it.
  return static_cast<int>(std::count(log_.begin(), log_.end(), line));
}

std::string Ball(Vec3 p, float mass) {
  char text[400];
  // %g drops trailing zeros: a height of 1.5 and mass 1 print as 1.5 and 1.
  std::snprintf(text, sizeof text,
                R"({"id":"ball","name":"Player","tag":"Player","position":[%g,%g,%g],
                    "components":[{"type":"RigidBody","mass":%g},{"type":"SphereCollider","radius":0.5}]})",
                p.x, p.y, p.z, mass);
  return text;
}

}  // namespace tb::test
