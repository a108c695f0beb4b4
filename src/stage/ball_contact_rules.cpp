// SPDX-License-Identifier: MIT
#include "stage/ball_contact_rules.h"

#include "common/names.h"

namespace tb::stage {

namespace {
// Sorts tags into sounds, ground contacts and trigger reactions by plain comparison, without any
// state. The solid ground test is shared by SoundOnContactBegin and IsGroundContact, so a tag
// added to it gains both the impact sound and the grounding.
bool IsSolidGround(std::string_view tag) {
  return tag == tags::kFloor || tag == tags::kMoveFloor || tag == tags::kRotationObject || tag == tags::kBox;
}
}  // namespace

// BallHaptics also asks this function, so a tag that gives Impact here can rumble as well.
ContactSound SoundOnContactBegin(std::string_view tag) {
  if (IsSolidGround(tag)) return ContactSound::Impact;
  if (tag == tags::kBouncy || tag == tags::kJumpArea || tag == tags::kHighJumpArea) return ContactSound::Bounce;
  return ContactSound::None;
}

// The bridge is added here and not in IsSolidGround, so it carries the ball without an impact
// sound.
bool IsGroundContact(std::string_view tag) { return IsSolidGround(tag) || tag == tags::kWoodBridge; }

TriggerReaction ReactionOnTriggerEntered(std::string_view tag) {
  if (tag == tags::kGoal) return TriggerReaction::Goal;
  if (tag == tags::kGameOver) return TriggerReaction::Fail;
  if (tag == tags::kJumpArea) return TriggerReaction::Jump;
  if (tag == tags::kHighJumpArea) return TriggerReaction::HighJump;
  if (tag == tags::kRedButton || tag == tags::kBlueButton) return TriggerReaction::Switch;
  if (tag == tags::kWoodBridge) return TriggerReaction::WoodBridge;
  return TriggerReaction::None;
}

bool IsGroundTrigger(std::string_view tag) {
  return tag == tags::kJumpArea || tag == tags::kRedButton || tag == tags::kBlueButton;
}

}  // namespace tb::stage
