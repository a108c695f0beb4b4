// SPDX-License-Identifier: MIT
#include "stage/ball_haptics.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/haptics/haptics.h"
#include "stage/ball_contact_rules.h"
#include "stage/stage_state.h"

namespace tb {

namespace stage {

// Turns the ball's impacts and triggers into rumbles, choosing by the same tag rules that pick the
// sounds and reactions. ImpactPulse holds the arithmetic and no state; the two handlers check the
// stage flags and play the result.
Pulse ImpactPulse(float speed, float normalY) {
  const float floor = normalY >= kLandingNormalY ? kLandingImpactFloor : kWallImpactFloor;
  // Written as a negation so that a NaN speed also ends here with an empty pulse.
  if (!(speed > floor)) return {};
  // A wall hit at 4.5 m/s gives (4.5 - 1) / (8 - 1) = 0.5, so half strength for 0.11 s. From 8 m/s
  // up the share stays at 1, which caps the length at 0.16 s.
  const float share = std::min((speed - floor) / (kFullImpactSpeed - floor), 1.0f);
  return {share, 0.06f + 0.1f * share};
}

}  // namespace stage

void BallHaptics::Describe(TypeBuilder<BallHaptics>&) {}

void BallHaptics::OnContactBegin(const Contact& contact) {
  if (stage::State().pauseFlg) return;
  if (stage::SoundOnContactBegin(contact.other->Tag()) != stage::ContactSound::Impact) return;
  const stage::Pulse pulse = stage::ImpactPulse(contact.relativeSpeed, contact.normal.y);
  haptics::Rumble(pulse.strength, pulse.seconds);
}

void BallHaptics::OnTriggerEntered(const Contact& contact) {
  switch (stage::ReactionOnTriggerEntered(contact.other->Tag())) {
    case stage::TriggerReaction::Switch:
      // Unlike the fail below, a switch stays silent while play is suspended.
      if (!stage::State().pauseFlg) haptics::Rumble(stage::kSwitchPulse.strength, stage::kSwitchPulse.seconds);
      break;
    case stage::TriggerReaction::Fail:
      // The ball's own handler may already have suspended play for the fail: the pulse is the fail's.
      if (!stage::State().goalFlg) haptics::Rumble(stage::kFallPulse.strength, stage::kFallPulse.seconds);
      break;
    default: break;
  }
}

TILTBALL_COMPONENT(BallHaptics);

}  // namespace tb
