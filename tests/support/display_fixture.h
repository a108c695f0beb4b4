// SPDX-License-Identifier: MIT
// A small window (hidden; offscreen when there is no X display) with its renderer and an engine,
// shared by the drawing tests. Tests skip with the reason when no GL context can be had.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/display.h"
#include "render_test_support.h"

namespace tb::render_test {

class DrawingTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 270;
  static constexpr int kHeight = 480;

  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Runs one engine frame (hooks, then drawing) and reads the picture back.
  Picture Frame();
  // Where a world point lands in the picture, through the main camera.
  Vec2 Project(Vec3 world) const;
  Renderer& GetRenderer() { return display_->GetRenderer(); }

  std::unique_ptr<Engine> engine;

 private:
  static std::unique_ptr<Display> display_;
  static std::string skipReason_;
};

}  // namespace tb::render_test
