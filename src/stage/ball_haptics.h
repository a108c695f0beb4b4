// SPDX-License-Identifier: MIT
// BallHaptics: what the player feels through the controller or the phone, on the ball beside
// Player. A wall hit or a hard landing rumbles in proportion to the speed of the impact, a floor
// switch gives a light tick and a fall a long pulse. Nothing while play is suspended (the ready
// panel, the pause menu, a cleared stage); the fall's pulse begins as the fail does.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

namespace stage {
// Impact speeds (m/s) between which a hit's rumble grows from nothing to full.
inline constexpr float kWallImpactFloor = 1.0f;     // below: rolling along a wall, no buzz
inline constexpr float kLandingImpactFloor = 2.5f;  // below: rolling bumps and small hops
inline constexpr float kFullImpactSpeed = 8.0f;
inline constexpr float kLandingNormalY = 0.7f;  // a contact normal this far up is a landing

struct Pulse {
  float strength = 0.0f;  // 0..1; 0 plays nothing
  float seconds = 0.0f;
};
// The rumble of an impact at `speed` against a surface whose normal points `normalY` up.
Pulse ImpactPulse(float speed, float normalY);
inline constexpr Pulse kSwitchPulse{0.25f, 0.04f};
inline constexpr Pulse kFallPulse{0.8f, 0.7f};
}  // namespace stage

class BallHaptics : public Component {
 public:
  static void Describe(TypeBuilder<BallHaptics>& t);

  void OnContactBegin(const Contact& contact) override;
  void OnTriggerEntered(const Contact& contact) override;
};

}  // namespace tb
