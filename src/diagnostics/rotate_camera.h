// SPDX-License-Identifier: MIT
// RotateCamera: a showcase camera. On its first frame it sits 4 m above and 6 m towards -Z from
// the object named "Player", tilted 26 degrees down; then every frame it follows the player's
// movement and circles it about the vertical axis at 15 degrees per scaled second (one circle in
// 24 s; it stops while the game is frozen). Without a "Player" it warns once and stays put.
#pragma once

#include "common/quat.h"
#include "common/vec.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/reflection.h"

namespace tb {

class RotateCamera : public Component {
 public:
  static constexpr Vec3 kOffset{0.0f, 4.0f, -6.0f};  // metres from the player at the start
  static constexpr float kTiltDegrees = 26.0f;       // about X: looks down at the player
  static constexpr float kOrbitSpeed = 15.0f;        // degrees per scaled second

  static void Describe(TypeBuilder<RotateCamera>& t);

  void OnFirstFrame() override;
  void OnTick() override;

 private:
  Handle targetObj;     // the object named "Player"
  Vec3 targetPos;       // metres: the player's position as last read
  Vec3 cameraPosition;  // metres: where the camera started
  Quat cameraRotation;  // how the camera started
  float speed = 0.0f;   // degrees per second, set on the first frame
};

}  // namespace tb
