// SPDX-License-Identifier: MIT
#include "stage/follow_player_camera.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "stage/stage_state.h"

namespace tb {

namespace {
constexpr Vec3 kStartOffset{0.0f, 4.0f, -5.0f};  // m from the ball
constexpr float kStartPitch = 24.0f;             // degrees below level
constexpr float kOrbitPerFrame = 3.0f;           // degrees per frame per g of sideways tilt
}  // namespace

void FollowPlayerCamera::Describe(TypeBuilder<FollowPlayerCamera>&) {}

void FollowPlayerCamera::OnFirstFrame() {
  player = scene::Find("Player");
  if (!player) {
    log::Warning("FollowPlayerCamera: no active object \"Player\" to follow");
    return;
  }
  const Vec3 p = player->GetTransform().Position();
  playerPos = p;
  cameraPosition = p + kStartOffset;
  cameraRotation = Quat::FromEuler(kStartPitch, 0.0f, 0.0f);
  cameraRotateValue = kOrbitPerFrame;
  GetTransform().SetPosition(cameraPosition);
  GetTransform().SetRotation(cameraRotation);
}

void FollowPlayerCamera::OnTick() {
  if (!player) return;
  Transform& transform = GetTransform();
  const Vec3 ball = player->GetTransform().Position();
  transform.Translate(ball - playerPos);
  playerPos = ball;
  if (stage::State().pauseFlg) return;
  // Per rendered frame on purpose: the turn does not follow the time scale.
  transform.RotateAround(playerPos, Vec3::Up(), input::Acceleration().x * cameraRotateValue);
}

TILTBALL_COMPONENT(FollowPlayerCamera);

}  // namespace tb
