// SPDX-License-Identifier: MIT
// Token buckets keyed by a name (a player's id, a client's address): `perSecond` requests a second
// on average, `burst` at once. Thread-safe; old keys are dropped so a flood of addresses cannot
// grow it without bound.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tb::board {

class RateLimiter {
 public:
  RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}
  // True when `key` may make one more request now (and counts it).
  bool Allow(const std::string& key);

 private:
  using Clock = std::chrono::steady_clock;
  struct Bucket {
    double tokens = 0;
    Clock::time_point last;
  };
  double perSecond_;
  double burst_;
  std::mutex lock_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace tb::board
