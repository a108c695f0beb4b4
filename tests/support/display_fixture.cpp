// SPDX-License-Identifier: MIT
#include "display_fixture.h"

#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/render/sky.h"

namespace tb::render_test {

// Opens one display for a test suite and gives each test a new engine that draws through it. The
// display and the skip reason are static, while the engine and scene lighting are renewed around
// each test.
std::unique_ptr<Display> DrawingTest::display_;
std::string DrawingTest::skipReason_;

void DrawingTest::SetUpTestSuite() {
  if (display_ || !skipReason_.empty()) return;
  DisplayDef def = ScreenshotDisplayDef(kWidth, kHeight);
  def.renderer.shadowMapSize = 1024;
  std::string error;
  display_ = OpenDisplay(def, &error);
  // The reason must not stay empty, because an empty one makes SetUpTestSuite try again.
  if (!display_) skipReason_ = error.empty() ? "no display" : error;
}

void DrawingTest::TearDownTestSuite() {
  display_.reset();
  skipReason_.clear();
}

void DrawingTest::SetUp() {
  if (!display_) GTEST_SKIP() << "drawing tests need a GL 3.3 context: " << skipReason_;
  screen::SetSize(kWidth, kHeight);
  ResetSceneLighting();
  engine = std::make_unique<Engine>();
  engine->AddSystem(&display_->GetRenderer());
}

void DrawingTest::TearDown() {
  // The renderer outlives the engine, so it is detached first. After a skip, gtest still calls
  // TearDown with both pointers null.
  if (engine) engine->RemoveSystem(&display_->GetRenderer());
  engine.reset();
  ResetSceneLighting();
}

Picture DrawingTest::Frame() {
  engine->RunFrame(1.0 / 60);
  Picture picture;
  picture.rgba = display_->GetRenderer().ReadPixels(&picture.width, &picture.height);
  return picture;
}

Vec2 DrawingTest::Project(Vec3 world) const {
  const Camera* camera = MainCamera();
  if (!camera) return {};
  const Vec3 p = camera->WorldToScreenPoint(world, kWidth, kHeight);
  return {p.x, p.y};
}

}  // namespace tb::render_test
