// SPDX-License-Identifier: MIT
// BallSquash: the ball's look flattens for a moment when it lands hard, then springs back. The
// ball's picture sits on two children: `squash` is turned so that its Y axis points up in the
// world and scaled along it, `look` (the renderer) turns back by the same amount, so the picture
// keeps its orientation and is only pressed flat against the ground. The body, its collider and
// the roll are untouched. It counts rendered frames.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class BallSquash : public Component {
 public:
  // ---- designer fields ----
  GameObject* squash = nullptr;  // the child scaled along the world's up
  GameObject* look = nullptr;    // its child, with the ball's renderer
  float hardLanding = 4.0f;      // m/s of approach from which a landing shows
  float most = 0.22f;            // share the ball flattens by at the hardest landings
  int frames = 10;               // rendered frames a squash lasts

  static void Describe(TypeBuilder<BallSquash>& t);

  void OnContactBegin(const Contact& contact) override;
  void OnTick() override;

  // The share by which the look is flattened now (0 at rest).
  float Flattening() const { return flattening_; }

 private:
  float strength_ = 0.0f;
  int frame_ = -1;
  float flattening_ = 0.0f;
};

}  // namespace tb
