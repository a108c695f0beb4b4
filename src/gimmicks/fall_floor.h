// SPDX-License-Identifier: MIT
// FallFloor: a floor piece, held (its rigid body kinematic, as the scene sets it), that drops
// `fallTime` scaled seconds after the ball touches it: Fall frees the body to gravity for good.
// Each touch schedules one more Fall; none is cancelled, and a late one finds the piece already free.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class FallFloor : public Component {
 public:
  float fallTime = 0.0f;  // s (scaled), from the ball's touch to the drop

  static void Describe(TypeBuilder<FallFloor>& t);

  // Clears the kinematic flag of this object's rigid body.
  void Fall();

  void OnContactBegin(const Contact& contact) override;
};

}  // namespace tb
