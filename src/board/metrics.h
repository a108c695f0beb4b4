// SPDX-License-Identifier: MIT
// The board's counters, written in Prometheus's text format for GET /metrics.
#pragma once

#include <atomic>
#include <string>

namespace tb::board {

struct Metrics {
  std::atomic<long> requests{0};
  std::atomic<long> refusedLimits{0};  // body too large, too many requests
  std::atomic<long> refusedAuth{0};    // no token or an unknown one
  std::atomic<long> runsQueued{0};
  std::atomic<long> runsRefusedAtOnce{0};

  // `queueDepth` is read from the store when asked.
  std::string Text(long queueDepth) const;
};

}  // namespace tb::board
