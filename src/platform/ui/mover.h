// SPDX-License-Identifier: MIT
// Mover: slides its object at a constant velocity, every frame, for as long as it is active (the
// end roll's credits rising up the screen).
//
//   {"type":"Mover","velocity":[0,120,0]}
//
// World axes; on a UI object the units are canvas units (its Transform is its place on the
// canvas). The motion counts scaled time, so it stops while the time scale is 0.
#pragma once

#include "common/vec.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class Mover : public Component {
 public:
  // ---- designer fields ----
  Vec3 velocity{};  // units per second (m/s in the world, canvas units/s on a canvas)

  static void Describe(TypeBuilder<Mover>& t);

  void OnTick() override;
};

}  // namespace tb
