// SPDX-License-Identifier: MIT
// GoalBurst: the goal's celebration. When the ball rolls into the goal's volume, its children
// named "GoalSpark" fly out in a short burst of sparks and "GoalFlash" swells and fades round the
// gate. The stage freezes at the goal, so it counts rendered frames (like the fades), not time.
// Sparks and flash wait at scale 0; nothing is made or freed while it plays.
#pragma once

#include <array>

#include "common/vec.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/render/mesh_renderer.h"

namespace tb {

class GoalBurst : public Component {
 public:
  // ---- designer fields ----
  int frames = 54;          // rendered frames the burst lasts
  float sparkSize = 0.22f;  // metres, at the start
  float speed = 6.0f;       // m/s, the sparks' starting speed (upward and out)
  float flashSize = 7.0f;   // metres across at its widest

  static void Describe(TypeBuilder<GoalBurst>& t);

  void OnFirstFrame() override;
  void OnTriggerEntered(const Contact& contact) override;
  void OnTick() override;

  bool Playing() const { return frame_ >= 0; }

 private:
  static constexpr int kMaxSparks = 32;
  std::array<Transform*, kMaxSparks> sparks_{};
  std::array<Vec3, kMaxSparks> velocity_{};
  int sparkCount_ = 0;
  Transform* flash_ = nullptr;
  MeshRenderer* flashRenderer_ = nullptr;
  Vec3 origin_{};
  int frame_ = -1;  // -1: waiting
  bool played_ = false;
};

}  // namespace tb
