// SPDX-License-Identifier: MIT
// How the ball reacts to what it touches, by the other object's tag (exact, case-sensitive).
//
//   tag                                  contact begins  continues/ends   trigger entered    occupied
//   Floor, MoveFloor, RotationObject, Box  impact sound    ground on/off    -                  -
//   WoodBridge                             -               ground on/off    on the bridge      -
//   Bouncy                                 bounce sound    -                -                  -
//   JumpArea                               bounce sound    -                jump               ground
//   HighJumpArea                           bounce sound    -                high jump          -
//   RedButton, BlueButton                  -               -                switch sound       ground
//   Goal / GameOver                        -               -                clear / fail       -
// Leaving any trigger volume takes the ball off the wooden bridge.
#pragma once

#include <string_view>

namespace tb::stage {

enum class ContactSound { None, Impact, Bounce };
enum class TriggerReaction { None, Goal, Fail, Jump, HighJump, Switch, WoodBridge };

ContactSound SoundOnContactBegin(std::string_view tag);
// Whether a contact that continues grounds the ball, and one that ends takes it off the ground.
bool IsGroundContact(std::string_view tag);
TriggerReaction ReactionOnTriggerEntered(std::string_view tag);
// Whether being inside the trigger volume counts as standing on ground.
bool IsGroundTrigger(std::string_view tag);

}  // namespace tb::stage
