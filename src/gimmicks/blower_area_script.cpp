// SPDX-License-Identifier: MIT
#include "gimmicks/blower_area_script.h"

#include "common/names.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace tb {

// Pushes the player's body while a tagged collider occupies the trigger. OnFirstFrame looks up the
// player and its body once, and OnTriggerOccupied uses that stored pointer in each report, so the
// lookup must come first.
void BlowerAreaScript::Describe(TypeBuilder<BlowerAreaScript>& t) {
  t.Field("player", &BlowerAreaScript::player, "state: the object named Player (first frame)");
  t.Field("playerRb", &BlowerAreaScript::playerRb, "state: its rigid body");
  t.Field("xForce", &BlowerAreaScript::xForce, "push along world X (N)");
  t.Field("yForce", &BlowerAreaScript::yForce, "push along world Y (N)");
  t.Field("zForce", &BlowerAreaScript::zForce, "push along world Z (N)");
}

void BlowerAreaScript::OnFirstFrame() {
  // The same constant serves as object name here and as tag in OnTriggerOccupied, so the player
  // needs both.
  player = scene::Find(tags::kPlayer);
  playerRb = player ? player->GetComponent<RigidBody>() : nullptr;
  if (!playerRb) {
    log::Warning("blower \"" + Object().Name() +
                 "\": no active object named Player with a RigidBody; it pushes nothing");
  }
}

void BlowerAreaScript::OnTriggerOccupied(const Contact& contact) {
  if (!contact.other || !contact.other->CompareTag(tags::kPlayer)) return;
  // Logged for each matching report, even when no body was found and nothing is pushed.
  log::Write("Blower Enter");
  if (playerRb) playerRb->AddForce({xForce, yForce, zForce});
}

TILTBALL_COMPONENT(BlowerAreaScript);

}  // namespace tb
