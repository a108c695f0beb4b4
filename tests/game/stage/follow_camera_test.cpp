// SPDX-License-Identifier: MIT
// The follow camera: behind and above the ball, following it, orbiting by sideways tilt.
#include <gtest/gtest.h>

#include <cmath>

#include "common/quat.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "stage/follow_player_camera.h"
#include "stage/game_controller.h"
#include "stage/stage_state.h"
#include "stage_fixture.h"

namespace tb::test {
namespace {

using FollowCamera = StageTest;

Transform& CameraTransform() { return MainCamera()->GetTransform(); }

// Heading of the view in degrees: 0 along +Z, positive toward +X.
float Heading() {
  const Vec3 forward = CameraTransform().Forward();
  return std::atan2(forward.x, forward.z) * kRadToDeg;
}

TEST_F(FollowCamera, StartsFourAboveAndFiveBehindTheBallPitchedDown) {
  Enter("Stage1");
  Frames(1);
  const Vec3 offset = CameraTransform().Position() - Ball().GetTransform().Position();
  EXPECT_NEAR(offset.x, 0.0f, 1e-4f);
  EXPECT_NEAR(offset.y, 4.0f, 1e-4f);
  EXPECT_NEAR(offset.z, -5.0f, 1e-4f);
  const Vec3 forward = CameraTransform().Forward();
  EXPECT_NEAR(std::asin(-forward.y) * kRadToDeg, 24.0f, 1e-3f);
  EXPECT_NEAR(Heading(), 0.0f, 1e-3f);
}

TEST_F(FollowCamera, TurnsThreeDegreesPerFramePerGOfSidewaysTiltWhilePlaying) {
  const struct {
    float tilt;  // g, right edge down
    int frames;
    float degrees;
  } cases[] = {{1.0f, 1, 3.0f}, {0.5f, 60, 90.0f}, {-1.0f, 10, -30.0f}, {0.0f, 30, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tilt);
    EnterAndStart("Stage1");
    input.accel = {c.tilt, -0.6f, -0.8f};
    const float start = Heading();
    Frames(c.frames);
    EXPECT_NEAR(Heading() - start, c.degrees, 0.01f);
    // The orbit keeps the camera's height and distance to the ball.
    const Vec3 offset = CameraTransform().Position() - Ball().GetTransform().Position();
    EXPECT_NEAR(offset.y, 4.0f, 1e-3f);
    EXPECT_NEAR(std::hypot(offset.x, offset.z), 5.0f, 1e-3f);
    input.accel = input::kRestAcceleration;
  }
}

TEST_F(FollowCamera, FollowsWithoutTurningWhilePlayIsSuspended) {
  Enter("Stage1");
  input.accel = {1.0f, -0.6f, -0.8f};
  Frames(20);
  EXPECT_NEAR(Heading(), 0.0f, 1e-3f) << "before the first touch";

  input.accel = input::kRestAcceleration;
  EnterAndStart("Stage1");
  input.accel = {1.0f, -0.6f, -0.8f};
  PlaceBall({0.0f, -8.0f, 0.0f});  // into the fail zone: the ball falls on, play is suspended
  Frames(3);
  ASSERT_TRUE(stage::State().pauseFlg);
  const float heading = Heading();
  Frames(40);
  EXPECT_NEAR(Heading(), heading, 1e-3f);
  const Vec3 offset = CameraTransform().Position() - Ball().GetTransform().Position();
  EXPECT_NEAR(offset.y, 4.0f, 1e-3f) << "following the falling ball";
}

}  // namespace
}  // namespace tb::test
