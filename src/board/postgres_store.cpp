// SPDX-License-Identifier: MIT
#include "board/postgres_store.h"

#include <chrono>
#include <mutex>
#include <pqxx/pqxx>

#include "board/board_sql.h"

namespace tb::board {
namespace {

// Keeps the board's players, runs and ghosts in PostgreSQL over one connection. OpenPostgresStore
// builds the store, whose constructor connects, creates the tables and then prepares the
// statements; an exception from these becomes an error text and a null pointer. After that each
// public method takes the mutex, opens a transaction, executes prepared statements by name and
// commits before it reads any result. A run goes from 'queued' to 'verifying' in ClaimRun, and to
// 'verified' or 'rejected' in FinishRun.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, token_hash TEXT NOT NULL UNIQUE,"
    " created_at BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS runs (id BIGSERIAL PRIMARY KEY, player TEXT NOT NULL REFERENCES players(id),"
    " stage TEXT NOT NULL, status TEXT NOT NULL, time_ms BIGINT, reason TEXT, replay TEXT NOT NULL,"
    " submitted_at BIGINT NOT NULL, claimed_by TEXT, claimed_at BIGINT)",
    "CREATE INDEX IF NOT EXISTS runs_by_status ON runs (status, id)",
    "CREATE INDEX IF NOT EXISTS runs_by_stage ON runs (stage, status, time_ms)",
    // A table of its own, so that a board made before ghosts gains it without touching `runs`.
    "CREATE TABLE IF NOT EXISTS ghosts (run BIGINT PRIMARY KEY REFERENCES runs(id), track TEXT NOT NULL)",
};
// With nothing queued the inner SELECT gives NULL, which equals no id, so no row is updated or
// returned and ClaimRun sees an empty result.
constexpr const char* kClaim =
    "UPDATE runs SET status = 'verifying', claimed_by = ?1, claimed_at = ?2 WHERE id = (SELECT id FROM runs"
    " WHERE status = 'queued' ORDER BY id LIMIT 1 FOR UPDATE SKIP LOCKED) RETURNING id, replay";

// Whole seconds since the Unix epoch. The value is stored and later compared by other processes,
// which a steady clock's private starting point would not allow.
long long Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// ?1 -> $1: the shared queries are written for both stores.
std::string Dollars(const char* text) {
  // Every '?' is replaced, wherever it stands, so a shared query can use that character for
  // parameters only.
  std::string out(text);
  for (char& c : out) {
    if (c == '?') c = '$';
  }
  return out;
}

// Columns are read by position: rank, player, time, run. Both "top" and "rank_of" have to select
// them in this order.
RankRow ReadRank(const pqxx::row& row) {
  return RankRow{.rank = row[0].as<long>(),
                 .player = row[1].as<std::string>(),
                 .timeMs = row[2].as<long>(),
                 .run = row[3].as<long>()};
}

class PostgresStore : public BoardStore {
 public:
  explicit PostgresStore(const std::string& url) : connection_(url) {
    {
      // The block ends the setup transaction before the statements are prepared. PostgreSQL checks
      // table names when it prepares, so the tables have to exist by then.
      pqxx::work setup(connection_);
      // Two processes starting at once must not both create the tables.
      setup.exec("SELECT pg_advisory_xact_lock(7467)");
      for (const char* statement : kSchema) setup.exec(statement);
      // The advisory lock belongs to the transaction, so this commit releases it just as the new
      // tables become visible to a process waiting for it.
      setup.commit();
    }
    Prepare("add_player", sql::kAddPlayer);
    Prepare("player_for_token", sql::kPlayerForToken);
    Prepare("queue_run", sql::kQueueRun);
    Prepare("run", sql::kRun);
    Prepare("run_replay", sql::kRunReplay);
    Prepare("requeue_stale", sql::kRequeueStale);
    Prepare("claim", kClaim);
    Prepare("finish_run", sql::kFinishRun);
    Prepare("top", sql::kTop);
    Prepare("rank_of", sql::kRankOf);
    Prepare("queue_depth", sql::kQueueDepth);
    Prepare("keep_ghost", sql::kKeepGhost);
    Prepare("run_ghost", sql::kRunGhost);
  }

  void AddPlayer(const std::string& id, const std::string& tokenHash) override {
    // A libpqxx connection carries one transaction at a time, so the mutex is held for the whole
    // method. The guard is declared before the transaction and therefore outlives it, even when an
    // exception rolls the transaction back.
    std::lock_guard guard(lock_);
    pqxx::work w(connection_);
    w.exec_prepared("add_player", id, tokenHash, Now());
    w.commit();
  }
  std::optional<std::string> PlayerForToken(const std::string& tokenHash) override {
    std::lock_guard guard(lock_);
    pqxx::work w(connection_);
    const pqxx::result r = w.exec_prepared("player_for_token", tokenHash);
    w.commit();
    // The result holds its own copy of the rows, so it can still be read after the commit.
    if (r.empty()) return std::nullopt;
    return r[0][0].as<std::string>();
  }
  long QueueRun(const std::string& player, const std::string& stage, const std::string& replay) override {
    std::lock_guard guard(lock_);
    pqxx::work w(connection_);
    // Arguments fill the numbered parameters in order: player is ?1, stage ?2, replay ?3 and the
    // time ?4. The query has to return the new run's id in its first column.
    const pqxx::result r = w.exec_prepared("queue_run", player, stage, replay, Now());
    w.commit();
    return r[0][0].as<long>();
  }
  std::optional<RunRecord> Run(long id) override {
    std::lock_guard guard(lock_);
    pqxx::work w(connection_);
    const pqxx::result r = w.exec_prepared("run", id);
    w.commit();
    if (r.empty()) return std::nullopt;
    const pqxx::row row = r[0];
    // A run without a time is reported as -1, and one without a reason as an empty string, so
    // callers never meet a database null.
    return RunRecord{.id = row[0].as<long>(),
                     .player = row[1].as<std::string>(),
                     .stage = row[2].as<std::string>(),
                     .status = row[3].as<std::string>(),
                     .timeMs = row[4].is_null() ? -1 : row[4].as<long>(),
                     .reason = row[5].is_null() ? "" : row[5].as<std::string>()};
  }
  std::optional<std::string> RunReplay(long id) override {
    std::lock_guard guard(lock_);
    pqxx::work w(connection_);
    const pqxx::result r = w.exec_prepared("run_replay", id);
    w.commit();
    if (r.empty()) return std::nullopt;
    return r[0][0].as<std::string>();
  }
  std::optional<ClaimedRun> ClaimRun(const std::string& worker, int staleSeconds) override {
    std::lock_guard guard(lock_);
    const long long now = Now();
    pqxx::work w(connection_);
    // The cutoff is the current time less the allowed age: at 1000 with staleSeconds 300 it is
    // 700. This goes before the claim, so that a run put back in the queue can be claimed by the
    // same call. Both statements commit together.
    w.exec_prepared("requeue_stale", now - staleSeconds);
    const pqxx::result r = w.exec_prepared("claim", worker, now);
    w.commit();
    if (r.empty()) return std::nullopt;
    return ClaimedRun{.id = r[0][0].as<long>(), .replay = r[0][1].as<std::string>()};
  }
  void FinishRun(long id, bool accepted, long timeMs, const std::string& reason) override {
    std::lock_guard guard(lock_);
    pqxx::work w(connection_);
    if (accepted) {
      // A nullptr argument is stored as NULL: an accepted run gets a time and no reason, a refused
      // one a reason and no time. The value the caller passed for the other column is dropped.
      w.exec_prepared("finish_run", id, "verified", timeMs, nullptr);
    } else {
      w.exec_prepared("finish_run", id, "rejected", nullptr, reason);
    }
    w.commit();
  }
  void KeepGhost(long id, const std::string& track) override {
    std::lock_guard guard(lock_);
    pqxx::work w(connection_);
    w.exec_prepared("keep_ghost", id, track);
    w.commit();
  }
  std::optional<std::string> RunGhost(long id) override {
    std::lock_guard guard(lock_);
    pqxx::work w(connection_);
    const pqxx::result r = w.exec_prepared("run_ghost", id);
    w.commit();
    if (r.empty()) return std::nullopt;
    return r[0][0].as<std::string>();
  }
  std::vector<RankRow> Top(const std::string& stage, int count) override {
    std::lock_guard guard(lock_);
    pqxx::work w(connection_);
    const pqxx::result r = w.exec_prepared("top", stage, count);
    w.commit();
    std::vector<RankRow> rows;
    // Rows keep the order the query gave them; no match yields an empty vector.
    for (const pqxx::row& row : r) rows.push_back(ReadRank(row));
    return rows;
  }
  std::optional<RankRow> RankOf(const std::string& stage, const std::string& player) override {
    std::lock_guard guard(lock_);
    pqxx::work w(connection_);
    const pqxx::result r = w.exec_prepared("rank_of", stage, player);
    w.commit();
    if (r.empty()) return std::nullopt;
    return ReadRank(r[0]);
  }
  long QueueDepth() override {
    std::lock_guard guard(lock_);
    pqxx::work w(connection_);
    const pqxx::result r = w.exec_prepared("queue_depth");
    w.commit();
    return r[0][0].as<long>();
  }

 private:
  // Goes through Dollars for the shared queries and for kClaim alike, since that one is also
  // written with ?1 and ?2.
  void Prepare(const char* name, const char* text) { connection_.prepare(name, Dollars(text)); }

  std::mutex lock_;  // one connection, shared by the request threads
  pqxx::connection connection_;
};

}  // namespace

std::unique_ptr<BoardStore> OpenPostgresStore(const std::string& url, std::string* error) {
  try {
    // The constructor reports failure only by throwing, so a store that exists has its tables and
    // all its statements ready.
    return std::make_unique<PostgresStore>(url);
  } catch (const std::exception& e) {
    if (error) *error = std::string("cannot open the board database: ") + e.what();
    return nullptr;
  }
}

}  // namespace tb::board
