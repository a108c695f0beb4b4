// SPDX-License-Identifier: MIT
// FallFloorShake: the warning a falling floor gives. From the ball's first touch until the drop
// (its FallFloor's `fallTime` later, in scaled seconds) the tile's look, its first child, trembles
// harder and harder; the body and its collider never move, so the floor plays exactly as
// without it. Put it beside a FallFloor whose picture sits on a child object.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class FallFloor;

class FallFloorShake : public Component {
 public:
  float amplitude = 0.05f;  // metres of tremble just before the drop

  static void Describe(TypeBuilder<FallFloorShake>& t);

  void OnFirstFrame() override;
  void OnContactBegin(const Contact& contact) override;
  void OnTick() override;

 private:
  Transform* look_ = nullptr;
  const FallFloor* floor_ = nullptr;
  bool shaking_ = false;
  float elapsed_ = 0.0f;  // scaled seconds since the first touch
};

}  // namespace tb
