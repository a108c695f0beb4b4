// SPDX-License-Identifier: MIT
// BlowerAreaScript: a blower's trigger volume. In every physics step in which the ball occupies it,
// it writes "Blower Enter" to the game log and pushes the ball's rigid body with the continuous
// force (xForce, yForce, zForce), world axes: the same push wherever the ball is in the volume.
// The body pushed is that of the object named "Player" found at the first frame; the tag of the
// collider inside only decides whether to push.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/physics/rigid_body.h"

namespace tb {

class BlowerAreaScript : public Component {
 public:
  GameObject* player = nullptr;   // the object named "Player", found at the first frame
  RigidBody* playerRb = nullptr;  // its rigid body
  float xForce = 0.0f;            // N along world X
  float yForce = 0.0f;            // N along world Y
  float zForce = 0.0f;            // N along world Z

  static void Describe(TypeBuilder<BlowerAreaScript>& t);

  void OnFirstFrame() override;
  void OnTriggerOccupied(const Contact& contact) override;
};

}  // namespace tb
