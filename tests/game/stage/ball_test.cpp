// SPDX-License-Identifier: MIT
// The ball in play: drive by tilt and keys, the speed limit, jump pads, rolling sounds, and no
// allocation in its steps and ticks.
#include <gtest/gtest.h>

#include <algorithm>

#include "alloc_counter.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "stage/follow_player_camera.h"
#include "stage/game_controller.h"
#include "stage/player.h"
#include "stage/stage_state.h"
#include "stage_fixture.h"

namespace tb::test {
namespace {

using BallPlay = StageTest;

constexpr float kStep = 0.02f;  // s per physics step

TEST_F(BallPlay, TiltingForwardSteersAlongTheCamerasHeading) {
  EnterAndStart("Stage1");
  input.accel = {0.0f, -0.3f, -0.8f};  // top edge 0.3 g below the neutral pose
  Frames(20);
  const Vec3 steering = Ball().GetComponent<Player>()->MoveForward();
  EXPECT_NEAR(steering.x, 0.0f, 1e-5f);
  EXPECT_NEAR(steering.z, 0.3f, 1e-5f);
  EXPECT_GT(BallBody().Velocity().z, 1.0f);
  EXPECT_NEAR(BallBody().Velocity().x, 0.0f, 1e-3f);
  EXPECT_TRUE(stage::State().isGround);
}

// With the tilt back at rest a slowly coasting ball goes on rolling (its own damping slows it);
// it is not put to sleep while it visibly moves.
TEST_F(BallPlay, ACoastingBallKeepsRollingWithTheTiltAtRest) {
  EnterAndStart("Stage1");
  input.accel = {0.0f, -0.5f, -0.8f};  // a light push forward
  Frames(3);
  input.accel = {0.0f, -0.6f, -0.8f};  // neutral
  Frames(10);
  const float coasting = BallBody().Velocity().z;
  ASSERT_GT(coasting, 0.1f);
  ASSERT_LT(coasting, 0.6f);
  Frames(240);  // 4 s: twice the time a body needs to fall asleep
  const float z = Ball().GetTransform().Position().z;
  Frames(30);
  EXPECT_FALSE(BallBody().IsSleeping());
  EXPECT_GT(BallBody().Velocity().z, 0.5f * coasting);
  EXPECT_GT(Ball().GetTransform().Position().z - z, 0.5f * 0.5f * coasting) << "half a second of rolling";
}

TEST_F(BallPlay, OnTheGroundAtTopSpeedNeitherTiltNorKeysPush) {
  EnterAndStart("Stage1");
  Frames(2);  // the released body is back in the world
  ASSERT_TRUE(stage::State().isGround);
  // Rolling (not sliding) at 12 m/s, so friction leaves the speed alone.
  BallBody().SetVelocity({0.0f, 0.0f, 12.0f});
  BallBody().SetAngularVelocity({12.0f / 0.5f, 0.0f, 0.0f});
  input.accel = {0.0f, 0.4f, -0.8f};  // full forward tilt
  input.vertical = 1.0f;
  input.horizontal = 1.0f;
  Frames(6);
  EXPECT_LE(BallBody().Velocity().Length(), 12.0f + 1e-3f);
}

TEST_F(BallPlay, InTheAirOnlyHalfTheTiltPushesAtAnySpeed) {
  EnterAndStart("Stage1");
  Frames(2);  // the released body is back in the world
  input.accel = {0.0f, -0.3f, -0.8f};
  input.horizontal = 1.0f;  // keys do nothing in the air
  PlaceBall({0.0f, 6.0f, 0.0f});
  BallBody().SetVelocity({0.0f, 0.0f, 12.0f});
  Frames(3);
  ASSERT_FALSE(stage::State().isGround);
  const Vec3 before = BallBody().Velocity();
  const long steps = runtime->GetEngine().PhysicsStepCount();
  Frames(6);
  const long taken = runtime->GetEngine().PhysicsStepCount() - steps;
  ASSERT_GT(taken, 0);
  // 0.3 of steering x 75 N / 2 on 1 kg for each step.
  EXPECT_NEAR(BallBody().Velocity().z, before.z + taken * 0.3f * 75.0f / 2.0f * kStep, 1e-3f);
  EXPECT_NEAR(BallBody().Velocity().x, 0.0f, 1e-4f);
}

TEST_F(BallPlay, AJumpPadPushesTheBallUpOnceOnEntry) {
  EnterAndStart("Stage1");
  auto* player = Ball().GetComponent<Player>();
  ASSERT_EQ(player->bouncySound->OneShotsPlaying(), 0);
  PlaceBall({2.0f, 0.5f, -4.0f});
  float topSpeed = 0.0f;
  int bounces = 0;
  for (int frame = 0; frame < 6; ++frame) {
    Frames(1);
    topSpeed = std::max(topSpeed, BallBody().Velocity().y);
    bounces = std::max(bounces, player->bouncySound->OneShotsPlaying());
  }
  // 2000 N for one step on 1 kg: 40 m/s, less a step of gravity.
  EXPECT_NEAR(topSpeed, 2000.0f * kStep - 9.81f * kStep, 0.5f);
  EXPECT_EQ(bounces, 1);
}

TEST_F(BallPlay, RollingSoundFollowsTheSpeedAndIsMutedWhilePlayIsSuspended) {
  Enter("Stage1");
  Frames(2);
  auto* player = Ball().GetComponent<Player>();
  EXPECT_TRUE(player->playerRollerSound->IsPlaying()) << "runs all stage long";
  EXPECT_TRUE(player->woodBridgeSound->IsPlaying());
  EXPECT_TRUE(player->playerRollerSound->IsMuted()) << "silent until the first touch";
  Frames(32);
  input.touches = 1;
  input.accel = {0.0f, -0.3f, -0.8f};
  Frames(30);
  const float speed = BallBody().Velocity().Length();
  ASSERT_GT(speed, 1.0f);
  EXPECT_FALSE(player->playerRollerSound->IsMuted());
  EXPECT_NEAR(player->playerRollerSound->Volume(), 0.13f * speed, 1e-4f);
  EXPECT_NEAR(player->playerRollerSound->Pitch(), 0.04f * speed, 1e-4f);
  EXPECT_EQ(player->woodBridgeSound->Volume(), 0.0f) << "not on a wooden bridge";

  Click("PauseButton");
  Frames(1);
  const float kept = player->playerRollerSound->Volume();
  EXPECT_TRUE(player->playerRollerSound->IsMuted());
  EXPECT_TRUE(player->woodBridgeSound->IsMuted());
  EXPECT_EQ(kept, player->playerRollerSound->Volume());
  Click("ResumeButton");
  Frames(1);
  EXPECT_FALSE(player->playerRollerSound->IsMuted());
}

TEST_F(BallPlay, StepsAndTicksOfTheBallAndItsCameraAllocateNothing) {
  EnterAndStart("Stage1");
  input.accel = {0.2f, -0.2f, -0.8f};
  input.horizontal = 0.5f;
  Frames(30);
  auto* player = Ball().GetComponent<Player>();
  auto* camera = AnyComponent<FollowPlayerCamera>();
  ASSERT_TRUE(stage::State().isGround);
  const size_t before = HeapAllocationCount();
  for (int i = 0; i < 200; ++i) {
    player->OnPhysicsStep();
    player->OnTick();
    camera->OnTick();
  }
  EXPECT_EQ(HeapAllocationCount(), before);
}

}  // namespace
}  // namespace tb::test
