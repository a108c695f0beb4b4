// SPDX-License-Identifier: MIT
#include "diagnostics/rotate_camera.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace tb {
namespace {
// Places a camera at a fixed offset from a named object and then orbits it. OnFirstFrame keeps the
// object's handle and its position; OnTick measures the object's movement against that stored
// position, carries the camera along by the same amount and turns it around the new position.
constexpr std::string_view kTargetName = "Player";
}  // namespace

void RotateCamera::Describe(TypeBuilder<RotateCamera>&) {}

void RotateCamera::OnFirstFrame() {
  GameObject* player = scene::Find(kTargetName);
  if (!player) {
    log::Warning("RotateCamera on \"" + Object().Name() + "\": no object named \"Player\"; the camera stays put");
    return;
  }
  // OnTick resolves this handle anew in each tick, so a player destroyed later ends the movement
  // and no stale pointer is used.
  targetObj = player->GetHandle();
  targetPos = player->GetTransform().Position();
  cameraPosition = targetPos + kOffset;
  GetTransform().SetPosition(cameraPosition);
  cameraRotation = Quat::FromEuler(kTiltDegrees, 0.0f, 0.0f);
  GetTransform().SetRotation(cameraRotation);
  speed = kOrbitSpeed;
}

void RotateCamera::OnTick() {
  GameObject* target = Object().GetEngine().Resolve(targetObj);
  if (!target) return;
  Transform& camera = GetTransform();
  const Vec3 cam = camera.Position();
  const Vec3 tgt = target->GetTransform().Position();
  camera.SetPosition(cam + (tgt - targetPos));
  // Must follow the move above, which needs the old position. With the player going from x = 2 to
  // x = 3, the camera shifts by 1 and the next tick measures from 3.
  targetPos = target->GetTransform().Position();
  camera.RotateAround(targetPos, Vec3::Up(), speed * time::DeltaTime());
}

TILTBALL_COMPONENT(RotateCamera);

}  // namespace tb
