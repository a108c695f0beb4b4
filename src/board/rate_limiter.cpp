// SPDX-License-Identifier: MIT
#include "board/rate_limiter.h"

#include <algorithm>

namespace tb::board {

namespace {
// Gives each key a bucket of tokens that refills with time and takes one token for each allowed
// request; reaching this many keys sets off a sweep before the next lookup.
constexpr size_t kMaxKeys = 100000;
}

bool RateLimiter::Allow(const std::string& key) {
  if (perSecond_ <= 0) return true;  // no limit set
  const Clock::time_point now = Clock::now();
  std::lock_guard guard(lock_);
  if (buckets_.size() >= kMaxKeys) {
    // Full buckets hold nothing worth keeping: forget every key that has refilled.
    std::erase_if(buckets_, [&](const auto& entry) {
      const double idle = std::chrono::duration<double>(now - entry.second.last).count();
      return entry.second.tokens + idle * perSecond_ >= burst_;
    });
  }
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& bucket = it->second;
  if (!fresh) {
    const double idle = std::chrono::duration<double>(now - bucket.last).count();
    // Refill is worked out on demand: at 2 a second and burst 5, 0.5 tokens after 1 idle second
    // become 2.5, and the request leaves 1.5.
    bucket.tokens = std::min(burst_, bucket.tokens + idle * perSecond_);
    bucket.last = now;
  }
  if (bucket.tokens < 1.0) return false;
  bucket.tokens -= 1.0;
  return true;
}

}  // namespace tb::board
