// SPDX-License-Identifier: MIT
#include "stage/start_manager.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "stage/stage_state.h"

namespace tb {

void StartManager::Describe(TypeBuilder<StartManager>&) {}

void StartManager::OnFirstFrame() {
  GameObject* ball = scene::Find("Player");
  playerRigid = ball ? ball->GetComponent<RigidBody>() : nullptr;
  if (!playerRigid) {
    log::Warning("StartManager: no active object \"Player\" with a RigidBody: nothing to hold at the start");
    return;
  }
  // Kinematic, so that gravity cannot move the ball before the release.
  playerRigid->SetKinematic(true);
}

void StartManager::OnTick() {
  // FinishFadeIn sets startFlg and stage::Release clears it.
  if (!stage::State().startFlg) return;
  // Tests for a touch or button being down, not for the moment of pressing.
  if (input::TouchCount() < 1 && !input::GetMouseButton(0)) return;
  // Without a ball the gate still opens: stage::Release runs either way.
  if (playerRigid) playerRigid->SetKinematic(false);
  stage::Release();
  scene::Destroy(Object());
}

TILTBALL_COMPONENT(StartManager);

}  // namespace tb
