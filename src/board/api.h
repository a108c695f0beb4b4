// SPDX-License-Identifier: MIT
// The board's HTTP/JSON interface (docs/server.md lists it with examples):
//   POST /v1/players                      -> 201 {"id", "token"}
//   POST /v1/runs   (Bearer token, replay) -> 202 {"run", "status": "queued"}, or 4xx {"error"}
//   GET  /v1/runs/ID                      -> {"run", "status", "stage", "time_ms", "reason"}
//   GET  /v1/runs/ID/replay               -> the replay file
//   GET  /v1/runs/ID/ghost                -> the ghost track the verifier took of it
//   GET  /v1/stages/STAGE/top?n=10        -> [{"rank", "player", "time_ms", "run"}, ...]
//   GET  /v1/stages/STAGE/me (Bearer)     -> {"rank", "player", "time_ms", "run"}
//   GET  /health, GET /metrics
// Requests never wait for a verification: a run is checked cheaply, queued, and played again by a
// verifier process (worker.h).
#pragma once

#include <cstddef>

#include "board/verifier.h"

namespace httplib {
class Server;
}

namespace tb::board {

class BoardStore;
struct Metrics;

struct ApiLimits {
  size_t maxBodyBytes = 1 << 20;       // the largest replay accepted (a 15-minute run is ~0.6 MB)
  double runsPerMinutePerPlayer = 12;  // submissions; 0: no limit
  double runBurstPerPlayer = 6;
  double requestsPerSecondPerAddress = 20;  // every request; 0: no limit
  double requestBurstPerAddress = 40;
  int maxTop = 100;  // the largest n of a top list
  VerifyLimits verify;
};

void InstallRoutes(httplib::Server& server, BoardStore& store, Metrics& metrics, const ApiLimits& limits);

}  // namespace tb::board
