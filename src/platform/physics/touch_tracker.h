// SPDX-License-Identifier: MIT
// Private: which pairs of colliders touch, step by step, and what changed since the step before.
//
// Each step the scan of Bullet's contact manifolds adds every touching pair (in any order, repeats
// allowed); FinishStep sorts them by the colliders' creation order and compares with the previous
// step: pairs that are new began, pairs in both continue, pairs that are gone ended.
//
// Of a pair added more than once (the points of a body of several shapes) the one std::sort puts
// first is kept, so the sort stays std::sort. Its order depends only on how the pairs compare,
// so a step that adds the same pairs in the same order as the step before is put in the order
// found then without sorting again (the scan walks Bullet's manifolds in the order they were
// made, which holds while no pair starts or stops touching).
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
  bool began = false;    // after FinishStep: the pair did not touch in the step before
  // a's and b's creation serials, kept here so that sorting reads no collider.
  uint64_t aSerial = 0;
  uint64_t bSerial = 0;
};

class TouchTracker {
 public:
  TouchTracker();
  void BeginStep() { incoming_.clear(); }
  void Add(ColliderState* x, ColliderState* y, Vec3 point, Vec3 normalFromYToX) {
    if (x == y) return;
    // The point stays where it is (within the contact's thickness); the normal turns round.
    const bool xFirst = x->serial < y->serial;
    ColliderState* a = xFirst ? x : y;
    ColliderState* b = xFirst ? y : x;
    incoming_.push_back({a, b, point, xFirst ? normalFromYToX : -normalFromYToX, x->trigger || y->trigger, false,
                         a->serial, b->serial});
  }
  void FinishStep();

  // The pairs touching after the last step in creation order; `began` marks the new ones.
  std::span<const Touch> Touching() const { return touching_; }
  // The pairs that touched in the step before and do not now.
  std::span<const Touch> Ended() const { return ended_; }
  size_t TouchingCount() const { return touching_.size(); }

  // Drops every touching pair that involves `collider` and appends them to `out`, so their end
  // reports can go out now and the next step does not report them again.
  void Forget(const ColliderState* collider, std::vector<Touch>& out);
  // Forgets everything without reports (a scene is being torn down).
  void Clear();

 private:
  struct Key {
    uint64_t a = 0;
    uint64_t b = 0;
  };
  // Fills order_ with the indices of incoming_ in sorted order, one per pair; true when it is the
  // order of the step before (the same pairs added in the same order).
  bool Order();

  std::vector<Touch> touching_;  // after FinishStep: the pairs touching in the last step
  std::vector<Touch> incoming_;  // being filled during the step, in the scan's order
  std::vector<Touch> next_;      // FinishStep's result before it becomes touching_
  std::vector<Touch> ended_;
  std::vector<uint32_t> order_;   // incoming_'s sorted, single pairs (kept for the next step)
  std::vector<Key> orderedFrom_;  // the pairs order_ was found for, in the scan's order
  bool touchingEdited_ = false;   // touching_ lost pairs since it was made (Forget, Clear)
};

}  // namespace tb::physics_detail
