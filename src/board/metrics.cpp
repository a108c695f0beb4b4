// SPDX-License-Identifier: MIT
#include "board/metrics.h"

namespace tb::board {
namespace {

// Turns the board's counters, and a queue depth passed in by the caller, into one text page. Text
// appends a block for each metric to a single string: Counter writes the help, type and value
// lines of a total, and the depth is written separately at the end.
void Counter(std::string& out, const char* name, const char* help, long value) {
  out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " counter\n" + name + " " +
         std::to_string(value) + "\n";
}

}  // namespace

std::string Metrics::Text(long queueDepth) const {
  std::string out;
  Counter(out, "tiltball_board_requests_total", "HTTP requests handled.", requests.load());
  Counter(out, "tiltball_board_refused_limits_total", "Requests refused for size or rate.", refusedLimits.load());
  Counter(out, "tiltball_board_refused_auth_total", "Requests refused for a missing or unknown token.",
          refusedAuth.load());
  Counter(out, "tiltball_board_runs_queued_total", "Runs accepted for verification.", runsQueued.load());
  Counter(out, "tiltball_board_runs_refused_total", "Runs refused before verification.", runsRefusedAtOnce.load());
  // A gauge and not a counter, because the depth falls again as runs finish.
  out +=
      "# HELP tiltball_board_queue_depth Runs waiting for or under verification.\n"
      "# TYPE tiltball_board_queue_depth gauge\ntiltball_board_queue_depth " +
      std::to_string(queueDepth) + "\n";
  return out;
}

}  // namespace tb::board
