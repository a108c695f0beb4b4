// SPDX-License-Identifier: MIT
// FollowPlayerCamera: the stage camera. It starts 4 m above and 5 m behind the ball (toward -Z),
// looking along +Z pitched 24 degrees down, keeps that offset as the ball moves (falling
// included), and while play runs orbits the ball by 3 degrees per rendered frame per g of
// sideways tilt: lowering the right edge of the screen turns the view to the right.
#pragma once

#include "common/quat.h"
#include "common/vec.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class FollowPlayerCamera : public Component {
 public:
  static void Describe(TypeBuilder<FollowPlayerCamera>& t);

  void OnFirstFrame() override;
  void OnTick() override;

 private:
  GameObject* player = nullptr;
  Vec3 playerPos{};                // where the ball was at the previous frame
  Vec3 cameraPosition{};           // starting position
  Quat cameraRotation{};           // starting orientation
  float cameraRotateValue = 0.0f;  // degrees of orbit per frame per g of sideways tilt
};

}  // namespace tb
