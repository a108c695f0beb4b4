// SPDX-License-Identifier: MIT
#include "platform/physics/touch_tracker.h"

#include <algorithm>
#include <utility>

namespace tb::physics_detail {
namespace {

bool Less(const Touch& l, const Touch& r) {
  if (l.aSerial != r.aSerial) return l.aSerial < r.aSerial;
  return l.bSerial < r.bSerial;
}
bool SamePair(const Touch& l, const Touch& r) { return l.aSerial == r.aSerial && l.bSerial == r.bSerial; }

}  // namespace

TouchTracker::TouchTracker() {
  // A stage keeps a few dozen pairs; growing past this is rare and then reused.
  touching_.reserve(256);
  incoming_.reserve(256);
  next_.reserve(256);
  ended_.reserve(64);
  order_.reserve(256);
  orderedFrom_.reserve(256);
}

bool TouchTracker::Order() {
  const size_t count = incoming_.size();
  if (count == orderedFrom_.size()) {
    size_t i = 0;
    while (i < count && incoming_[i].aSerial == orderedFrom_[i].a && incoming_[i].bSerial == orderedFrom_[i].b) ++i;
    if (i == count) return true;
  }
  orderedFrom_.resize(count);
  order_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    orderedFrom_[i] = {incoming_[i].aSerial, incoming_[i].bSerial};
    order_[i] = static_cast<uint32_t>(i);
  }
  // Sorting the indices moves them exactly as sorting the touches would move the touches.
  // std::sort, not stable_sort: the latter takes a buffer from the heap.
  std::sort(order_.begin(), order_.end(), [&](uint32_t l, uint32_t r) { return Less(incoming_[l], incoming_[r]); });
  order_.erase(std::unique(order_.begin(), order_.end(),
                           [&](uint32_t l, uint32_t r) { return SamePair(incoming_[l], incoming_[r]); }),
               order_.end());
  return false;
}

void TouchTracker::FinishStep() {
  const bool sameOrder = Order();
  ended_.clear();
  if (sameOrder && !touchingEdited_ && touching_.size() == order_.size()) {
    // The same pairs as after the step before, which all continue.
    for (size_t k = 0; k < order_.size(); ++k) touching_[k] = incoming_[order_[k]];
    return;
  }
  touchingEdited_ = false;
  next_.clear();
  size_t p = 0;
  for (const uint32_t index : order_) {
    Touch& touch = next_.emplace_back(incoming_[index]);
    while (p < touching_.size() && Less(touching_[p], touch)) ended_.push_back(touching_[p++]);
    touch.began = p == touching_.size() || Less(touch, touching_[p]);
    if (!touch.began) ++p;
  }
  while (p < touching_.size()) ended_.push_back(touching_[p++]);
  std::swap(touching_, next_);
}

void TouchTracker::Forget(const ColliderState* collider, std::vector<Touch>& out) {
  std::erase_if(touching_, [&](const Touch& touch) {
    if (touch.a != collider && touch.b != collider) return false;
    out.push_back(touch);
    touchingEdited_ = true;
    return true;
  });
}

void TouchTracker::Clear() {
  touching_.clear();
  incoming_.clear();
  next_.clear();
  ended_.clear();
  order_.clear();
  orderedFrom_.clear();
  touchingEdited_ = true;
}

}  // namespace tb::physics_detail
