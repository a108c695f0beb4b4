// SPDX-License-Identifier: MIT
// Verifier: plays a submitted run again, headless, with the engine the game itself runs, and says
// what it saw. The time a board ranks is the verifier's, never the one the client wrote down.
//
//   tb::board::Verdict v = tb::board::Verify(replayText, {.maxFrames = 60 * 60 * 15});
//   if (v.accepted) rank(v.stage, v.timeMs); else refuse(v.reason);
//
// One engine runs per process at a time (the game keeps process-wide stage state), so a
// verifier process verifies one run after the other; more throughput comes from more processes.
#pragma once

#include <string>
#include <string_view>

namespace tb::board {

struct VerifyLimits {
  long maxFrames = 60L * 60 * 15;  // 15 minutes of play at 60 frames a second
};

struct Verdict {
  bool accepted = false;
  std::string stage;   // "Stage3"; empty when the text is no replay
  long timeMs = -1;    // game milliseconds from the release of the ball to the goal, as played here
  std::string reason;  // why it was refused; empty when accepted
  std::string ghost;   // Verify, when accepted: the ghost track of the run as played here
};

// Cheap checks a request can make before queueing: the text reads as a replay of a stage of this
// content version, within the limits, that claims to reach the goal. Sets `stage` when known.
Verdict Screen(std::string_view replayText, const VerifyLimits& limits);

// Screen, then the whole run played again.
Verdict Verify(std::string_view replayText, const VerifyLimits& limits);

}  // namespace tb::board
