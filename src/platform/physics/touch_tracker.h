// SPDX-License-Identifier: MIT
// Private: which pairs of colliders touch, step by step, and what changed since the step before.
//
// Each step the scan of Bullet's contact manifolds adds every touching pair (in any order, repeats
// allowed); FinishStep sorts them by the colliders' creation order and compares with the previous
// step: pairs that are new began, pairs in both continue, pairs that are gone ended.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/vec.h"
#include "platform/physics/physics_types.h"

namespace tb::physics_detail {

struct Touch {
  ColliderState* a = nullptr;  // the collider created first
  ColliderState* b = nullptr;
  Vec3 point{};          // world, on b's surface
  Vec3 normal{};         // from b towards a
  bool trigger = false;  // either side is a trigger volume
  // a's and b's creation serials, kept here so that sorting reads no collider.
  uint64_t aSerial = 0;
  uint64_t bSerial = 0;
};

class TouchTracker {
 public:
  TouchTracker();
  void BeginStep();
  void Add(ColliderState* x, ColliderState* y, Vec3 point, Vec3 normalFromYToX);
  void FinishStep();

  std::span<const Touch> Began() const { return began_; }
  std::span<const Touch> Continued() const { return continued_; }
  std::span<const Touch> Ended() const { return ended_; }
  size_t TouchingCount() const { return touching_.size(); }

  // Drops every touching pair that involves `collider` and appends them to `out`, so their end
  // reports can go out now and the next step does not report them again.
  void Forget(const ColliderState* collider, std::vector<Touch>& out);
  // Forgets everything without reports (a scene is being torn down).
  void Clear();

 private:
  std::vector<Touch> touching_;  // after FinishStep: the pairs touching in the last step
  std::vector<Touch> incoming_;  // being filled during the step
  std::vector<Touch> began_;
  std::vector<Touch> continued_;
  std::vector<Touch> ended_;
};

}  // namespace tb::physics_detail
