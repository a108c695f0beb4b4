// SPDX-License-Identifier: MIT
#include "board/worker.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>

#include "board/board_store.h"

namespace tb::board {

// Claims, replays and settles one run per pass until `stop` is set. The flag is read only at the
// top of the loop, so a run already claimed is played and stored first. Exceptions from the store
// or the replay are caught and logged or turned into a verdict, so one bad run does not end the
// loop.
long RunVerifier(BoardStore& store, const std::string& name, const WorkerOptions& options,
                 const std::atomic<bool>& stop) {
  long finished = 0;
  while (!stop.load()) {
    std::optional<ClaimedRun> run;
    try {
      run = store.ClaimRun(name, options.staleSeconds);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "tiltball-board: %s: cannot claim a run: %s\n", name.c_str(), e.what());
    }
    // A failed claim also lands here with `run` empty, so a store that keeps failing is retried at
    // the idle pace.
    if (!run) {
      std::this_thread::sleep_for(std::chrono::milliseconds(options.idleMillis));
      continue;
    }
    Verdict verdict;
    try {
      verdict = Verify(run->replay, options.limits);
    } catch (const std::exception& e) {
      // A replay that throws becomes a stored rejection; left without a verdict, it would be
      // claimed again.
      verdict = Verdict{.accepted = false,
                        .stage = "",
                        .timeMs = -1,
                        .reason = std::string("cannot be played: ") + e.what(),
                        .ghost = ""};
    }
    try {
      // The ghost goes first: if storing it throws, the run gets no verdict and is not counted.
      if (verdict.accepted && !verdict.ghost.empty()) store.KeepGhost(run->id, verdict.ghost);
      store.FinishRun(run->id, verdict.accepted, verdict.timeMs, verdict.reason);
      ++finished;
      std::fprintf(stderr, "tiltball-board: %s: run %ld %s%s\n", name.c_str(), run->id,
                   verdict.accepted ? "verified in " : "rejected: ",
                   verdict.accepted ? (std::to_string(verdict.timeMs) + " ms").c_str() : verdict.reason.c_str());
    } catch (const std::exception& e) {
      // The claim goes stale and another verifier takes the run again.
      std::fprintf(stderr, "tiltball-board: %s: cannot store the verdict of run %ld: %s\n", name.c_str(), run->id,
                   e.what());
    }
  }
  return finished;
}

}  // namespace tb::board
