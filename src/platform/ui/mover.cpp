// SPDX-License-Identifier: MIT
#include "platform/ui/mover.h"

#include "platform/core/time.h"

namespace tb {

// Shifts the object by velocity times the frame's duration: 120 units per second over 0.02 s gives
// 2.4 units.
void Mover::Describe(TypeBuilder<Mover>& t) {
  t.Field("velocity", &Mover::velocity, "units per second along world X, Y, Z (canvas units on a canvas)");
}

void Mover::OnTick() { GetTransform().Translate(velocity * time::DeltaTime()); }

TILTBALL_COMPONENT(Mover);

}  // namespace tb
