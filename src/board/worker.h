// SPDX-License-Identifier: MIT
// A verifier: takes queued runs from the store one at a time, plays each again (verifier.h) and
// writes the verdict back. Any number run at once, in any number of processes and machines, on one
// store: the store's claim hands each run to exactly one of them.
#pragma once

#include <atomic>
#include <string>

#include "board/verifier.h"

namespace tb::board {

class BoardStore;

struct WorkerOptions {
  VerifyLimits limits;
  int staleSeconds = 300;  // a run claimed this long ago without a verdict is queued again
  int idleMillis = 100;    // how long to wait when the queue is empty
};

// Verifies runs until `stop` is set; the number of runs it finished.
long RunVerifier(BoardStore& store, const std::string& name, const WorkerOptions& options,
                 const std::atomic<bool>& stop);

}  // namespace tb::board
