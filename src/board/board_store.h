// SPDX-License-Identifier: MIT
// BoardStore: where the world board keeps players, submitted runs and the work queue. One
// interface, two kinds: an embedded SQLite file (one machine) and PostgreSQL (any number of
// service and verifier processes on any number of machines share one database, and nothing
// else). Every statement is prepared with bound values; no request text is ever spliced into SQL.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tb::board {

struct RunRecord {
  long id = 0;
  std::string player;
  std::string stage;
  std::string status;  // "queued", "verifying" (a verifier has it), "verified", "rejected"
  long timeMs = -1;    // the verifier's time; -1 until verified
  std::string reason;  // why it was rejected
};

struct RankRow {
  long rank = 0;
  std::string player;
  long timeMs = 0;
  long run = 0;
};

struct ClaimedRun {
  long id = 0;
  std::string replay;
};

class BoardStore {
 public:
  virtual ~BoardStore() = default;

  virtual void AddPlayer(const std::string& id, const std::string& tokenHash) = 0;
  // The player whose token hashes to `tokenHash`.
  virtual std::optional<std::string> PlayerForToken(const std::string& tokenHash) = 0;

  // A new run, queued for verification; its id.
  virtual long QueueRun(const std::string& player, const std::string& stage, const std::string& replay) = 0;
  virtual std::optional<RunRecord> Run(long id) = 0;
  virtual std::optional<std::string> RunReplay(long id) = 0;

  // Takes the oldest queued run for `worker`, so that no other verifier takes it too. A run a
  // verifier took more than `staleSeconds` ago without finishing is queued again first.
  virtual std::optional<ClaimedRun> ClaimRun(const std::string& worker, int staleSeconds) = 0;
  virtual void FinishRun(long id, bool accepted, long timeMs, const std::string& reason) = 0;
  // The ghost track the verifier took of a run it accepted (replay/ghost_track.h), kept before the
  // verdict so that a verified run always has its track.
  virtual void KeepGhost(long id, const std::string& track) = 0;
  virtual std::optional<std::string> RunGhost(long id) = 0;

  // Verified runs only, each player's best, fastest first (earlier run first on a tie).
  virtual std::vector<RankRow> Top(const std::string& stage, int count) = 0;
  virtual std::optional<RankRow> RankOf(const std::string& stage, const std::string& player) = 0;
  virtual long QueueDepth() = 0;
};

// "sqlite:PATH" or "postgresql://..." (also "postgres://..."). Null with `error` set.
std::unique_ptr<BoardStore> OpenStore(const std::string& url, std::string* error);

}  // namespace tb::board
