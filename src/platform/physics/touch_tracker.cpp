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
bool Same(const Touch& l, const Touch& r) { return l.a == r.a && l.b == r.b; }

}  // namespace

TouchTracker::TouchTracker() {
  // A stage keeps a few dozen pairs; growing past this is rare and then reused.
  touching_.reserve(256);
  incoming_.reserve(256);
  began_.reserve(64);
  continued_.reserve(256);
  ended_.reserve(64);
}

void TouchTracker::BeginStep() { incoming_.clear(); }

void TouchTracker::Add(ColliderState* x, ColliderState* y, Vec3 point, Vec3 normalFromYToX) {
  if (x == y) return;
  Touch touch;
  touch.point = point;
  touch.trigger = x->trigger || y->trigger;
  if (x->serial < y->serial) {
    touch.a = x;
    touch.b = y;
    touch.normal = normalFromYToX;
  } else {
    // The point stays where it is (within the contact's thickness); the normal turns round.
    touch.a = y;
    touch.b = x;
    touch.normal = -normalFromYToX;
  }
  touch.aSerial = touch.a->serial;
  touch.bSerial = touch.b->serial;
  incoming_.push_back(touch);
}

void TouchTracker::FinishStep() {
  // std::sort, not stable_sort: the latter takes a buffer from the heap. Same input, same order.
  std::sort(incoming_.begin(), incoming_.end(), Less);
  incoming_.erase(std::unique(incoming_.begin(), incoming_.end(), Same), incoming_.end());
  began_.clear();
  continued_.clear();
  ended_.clear();
  size_t p = 0;
  size_t q = 0;
  while (p < touching_.size() || q < incoming_.size()) {
    if (q == incoming_.size() || (p < touching_.size() && Less(touching_[p], incoming_[q]))) {
      ended_.push_back(touching_[p++]);
    } else if (p == touching_.size() || Less(incoming_[q], touching_[p])) {
      began_.push_back(incoming_[q++]);
    } else {
      continued_.push_back(incoming_[q]);
      ++p;
      ++q;
    }
  }
  std::swap(touching_, incoming_);
}

void TouchTracker::Forget(const ColliderState* collider, std::vector<Touch>& out) {
  std::erase_if(touching_, [&](const Touch& touch) {
    if (touch.a != collider && touch.b != collider) return false;
    out.push_back(touch);
    return true;
  });
}

void TouchTracker::Clear() {
  touching_.clear();
  incoming_.clear();
  began_.clear();
  continued_.clear();
  ended_.clear();
}

}  // namespace tb::physics_detail
