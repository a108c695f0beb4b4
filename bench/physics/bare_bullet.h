// SPDX-License-Identifier: MIT
// The reference world on bare Bullet, written the way a program using Bullet directly would.
#pragma once

#include "workload.h"

namespace workload {

struct BareOptions {
  long steps = 10000;
  bool tuned = false;    // bounds recomputed only for active bodies (setForceUpdateAllAabbs(false))
  bool contacts = true;  // derive contact begin / end for every touching pair as well
};

// Builds the world, runs the steps, fills `timing` and `counters`.
void RunBareBullet(const BareOptions& options, Timing& timing, Counters& counters);

}  // namespace workload
