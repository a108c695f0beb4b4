// SPDX-License-Identifier: MIT
// The board on one SQLite file (WAL, so readers never wait on the verifiers' writes). Service and
// verifier processes on one machine open the same file; a claim is one UPDATE ... RETURNING, which
// SQLite runs under its single write lock, so two verifiers never take the same run.
#include "board/sqlite_store.h"

#include <sqlite3.h>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "board/board_sql.h"

namespace tb::board {
namespace {

constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, token_hash TEXT NOT NULL UNIQUE,"
    " created_at INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS runs (id INTEGER PRIMARY KEY AUTOINCREMENT, player TEXT NOT NULL REFERENCES "
    "players(id),"
    " stage TEXT NOT NULL, status TEXT NOT NULL, time_ms INTEGER, reason TEXT, replay TEXT NOT NULL,"
    " submitted_at INTEGER NOT NULL, claimed_by TEXT, claimed_at INTEGER)",
    "CREATE INDEX IF NOT EXISTS runs_by_status ON runs (status, id)",
    "CREATE INDEX IF NOT EXISTS runs_by_stage ON runs (stage, status, time_ms)",
    // A table of its own, so that a board made before ghosts gains it without touching `runs`.
    "CREATE TABLE IF NOT EXISTS ghosts (run INTEGER PRIMARY KEY REFERENCES runs(id), track TEXT NOT NULL)",
};
// The lowest queued id is the oldest run. With none queued the inner SELECT is NULL, which matches
// no id, so the statement returns no row.
constexpr const char* kClaim =
    "UPDATE runs SET status = 'verifying', claimed_by = ?1, claimed_at = ?2"
    " WHERE id = (SELECT id FROM runs WHERE status = 'queued' ORDER BY id LIMIT 1) RETURNING id, replay";

// Wall-clock seconds, because the stored times are compared by other processes and after restarts.
long long Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// One prepared statement, reset and cleared for each use.
class Statement {
 public:
  // Length -1 tells SQLite to read the text up to its terminating zero. When preparation fails
  // SQLite leaves stmt_ null, so the throwing constructor has nothing to finalize.
  Statement(sqlite3* db, const char* text) : db_(db) {
    if (sqlite3_prepare_v2(db, text, -1, &stmt_, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string("board store: ") + sqlite3_errmsg(db));
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  // The destructor finalizes stmt_, so a copy would finalize the same handle twice.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite take its own copy at once, so the string may be gone before
    // Step, as the temporary in FinishRun is. Indexes start at 1, unlike the columns read below,
    // which start at 0.
    sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int index, long long value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
  }
  Statement& BindNull(int index) {
    sqlite3_bind_null(stmt_, index);
    return *this;
  }
  // True while there is a row.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error(std::string("board store: ") + sqlite3_errmsg(db_));
  }
  void Run() {
    while (Step()) {}
    Reset();
  }
  void Reset() {
    // sqlite3_reset keeps the bound values, so they are cleared separately; otherwise a parameter
    // left unbound next time would silently reuse the last value, and a long replay would stay in
    // memory.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  long long Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
  std::string Text(int column) const {
    // The text is fetched before its length, because fetching it may convert the value and change
    // the byte count. A NULL column gives a null pointer and becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Resets its statement however the scope ends.
struct ResetOnExit {
  // Declared after the lock guard in each method, so it is destroyed first and the reset happens
  // while the mutex is still held. Return values are built before that, which keeps the column
  // reads valid.
  Statement& statement;
  ~ResetOnExit() { statement.Reset(); }
};

// Expects the columns as rank, player, time, run, which both the top and the rankOf queries have
// to supply.
RankRow ReadRank(const Statement& s) {
  return RankRow{.rank = s.Int(0), .player = s.Text(1), .timeMs = s.Int(2), .run = s.Int(3)};
}

}  // namespace

struct SqliteStore::Impl {
  sqlite3* db = nullptr;
  std::mutex lock;  // one connection, shared by the request threads
  std::unique_ptr<Statement> addPlayer, playerForToken, queueRun, run, runReplay, requeueStale, claim, finishRun, top,
      rankOf, queueDepth, keepGhost, runGhost;
  // sqlite3_close refuses to close a connection that still has statements, and members are
  // destroyed only after this body runs. Each statement is therefore finalized here by hand, and a
  // newly added one needs its own line.
  ~Impl() {
    addPlayer.reset();
    playerForToken.reset();
    queueRun.reset();
    run.reset();
    runReplay.reset();
    requeueStale.reset();
    claim.reset();
    finishRun.reset();
    top.reset();
    rankOf.reset();
    queueDepth.reset();
    keepGhost.reset();
    runGhost.reset();
    if (db) sqlite3_close(db);
  }
};

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string* error) {
  std::unique_ptr<SqliteStore> store(new SqliteStore());
  Impl& impl = *store->impl_;
  // SQLite normally hands back a connection even when opening fails; the message is read from it,
  // and Impl's destructor closes it when store goes out of scope.
  if (sqlite3_open_v2(path.c_str(), &impl.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    if (error) *error = "cannot open the board database " + path + ": " + sqlite3_errmsg(impl.db);
    return nullptr;
  }
  // From here a statement that finds the file locked keeps trying for up to 5 seconds before it
  // reports SQLITE_BUSY.
  sqlite3_busy_timeout(impl.db, 5000);
  try {
    // The service and its verifiers open the file at the same moment; switching it to WAL and
    // making the tables can find the file locked without waiting, so a locked setup is tried again.
    for (int attempt = 0;; ++attempt) {
      try {
        // The foreign_keys setting belongs to the connection and not the file, so it has to be
        // made on each open.
        for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA foreign_keys=ON"}) {
          Statement(impl.db, pragma).Run();
        }
        // Each statement creates only what does not exist yet, so a retry after a partly finished
        // setup simply carries on.
        for (const char* statement : kSchema) Statement(impl.db, statement).Run();
        break;
      } catch (const std::runtime_error&) {
        // The exception carries only text, so the kind of failure is read from the connection.
        const int code = sqlite3_errcode(impl.db);
        // Attempts count from 0, so a locked file gets 51 tries with 50 pauses of 100 ms, about 5
        // seconds besides SQLite's own waiting. Other errors are passed on at once.
        if ((code != SQLITE_BUSY && code != SQLITE_LOCKED) || attempt >= 50) throw;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
    // Prepared only after the schema loop, since SQLite resolves table and column names while
    // preparing.
    impl.addPlayer = std::make_unique<Statement>(impl.db, sql::kAddPlayer);
    impl.playerForToken = std::make_unique<Statement>(impl.db, sql::kPlayerForToken);
    impl.queueRun = std::make_unique<Statement>(impl.db, sql::kQueueRun);
    impl.run = std::make_unique<Statement>(impl.db, sql::kRun);
    impl.runReplay = std::make_unique<Statement>(impl.db, sql::kRunReplay);
    impl.requeueStale = std::make_unique<Statement>(impl.db, sql::kRequeueStale);
    impl.claim = std::make_unique<Statement>(impl.db, kClaim);
    impl.finishRun = std::make_unique<Statement>(impl.db, sql::kFinishRun);
    impl.top = std::make_unique<Statement>(impl.db, sql::kTop);
    impl.rankOf = std::make_unique<Statement>(impl.db, sql::kRankOf);
    impl.queueDepth = std::make_unique<Statement>(impl.db, sql::kQueueDepth);
    impl.keepGhost = std::make_unique<Statement>(impl.db, sql::kKeepGhost);
    impl.runGhost = std::make_unique<Statement>(impl.db, sql::kRunGhost);
  } catch (const std::exception& e) {
    if (error) *error = std::string(e.what()) + " (" + path + ")";
    // Dropping store finalizes the statements prepared so far and closes the connection.
    return nullptr;
  }
  return store;
}

SqliteStore::SqliteStore() : impl_(std::make_unique<Impl>()) {}
SqliteStore::~SqliteStore() = default;

void SqliteStore::AddPlayer(const std::string& id, const std::string& tokenHash) {
  std::lock_guard guard(impl_->lock);
  // The numbers follow ?1, ?2 and ?3 in the shared query; the Now() result picks the integer Bind.
  impl_->addPlayer->Bind(1, id).Bind(2, tokenHash).Bind(3, Now()).Run();
}

std::optional<std::string> SqliteStore::PlayerForToken(const std::string& tokenHash) {
  std::lock_guard guard(impl_->lock);
  Statement& s = *impl_->playerForToken;
  ResetOnExit reset{s};
  s.Bind(1, tokenHash);
  // No row means that no player has this token hash.
  if (!s.Step()) return std::nullopt;
  return s.Text(0);
}

long SqliteStore::QueueRun(const std::string& player, const std::string& stage, const std::string& replay) {
  std::lock_guard guard(impl_->lock);
  Statement& s = *impl_->queueRun;
  ResetOnExit reset{s};
  s.Bind(1, player).Bind(2, stage).Bind(3, replay).Bind(4, Now());
  // The query has to return the new id as a row; without one there is nothing to give the caller.
  if (!s.Step()) throw std::runtime_error("board store: the run was not queued");
  const long id = static_cast<long>(s.Int(0));
  // Stepping to the end completes the statement here, where an error becomes an exception; Reset
  // ignores what sqlite3_reset returns.
  while (s.Step()) {}
  return id;
}

std::optional<RunRecord> SqliteStore::Run(long id) {
  std::lock_guard guard(impl_->lock);
  Statement& s = *impl_->run;
  ResetOnExit reset{s};
  s.Bind(1, static_cast<long long>(id));
  if (!s.Step()) return std::nullopt;
  // A NULL time becomes -1. The reason needs no such test, because Text already turns NULL into an
  // empty string.
  return RunRecord{.id = static_cast<long>(s.Int(0)),
                   .player = s.Text(1),
                   .stage = s.Text(2),
                   .status = s.Text(3),
                   .timeMs = s.IsNull(4) ? -1 : static_cast<long>(s.Int(4)),
                   .reason = s.Text(5)};
}

std::optional<std::string> SqliteStore::RunReplay(long id) {
  std::lock_guard guard(impl_->lock);
  Statement& s = *impl_->runReplay;
  ResetOnExit reset{s};
  s.Bind(1, static_cast<long long>(id));
  if (!s.Step()) return std::nullopt;
  return s.Text(0);
}

std::optional<ClaimedRun> SqliteStore::ClaimRun(const std::string& worker, int staleSeconds) {
  std::lock_guard guard(impl_->lock);
  const long long now = Now();
  // The cutoff is now less the allowed age: 700 for a time of 1000 and staleSeconds 300. It runs
  // before the claim, so a run put back in the queue is open to this same call.
  impl_->requeueStale->Bind(1, now - staleSeconds).Run();
  Statement& s = *impl_->claim;
  ResetOnExit reset{s};
  s.Bind(1, worker).Bind(2, now);
  if (!s.Step()) return std::nullopt;
  // Copied out before the loop below, because the next step invalidates the current row.
  ClaimedRun claimed{.id = static_cast<long>(s.Int(0)), .replay = s.Text(1)};
  while (s.Step()) {}
  return claimed;
}

void SqliteStore::FinishRun(long id, bool accepted, long timeMs, const std::string& reason) {
  std::lock_guard guard(impl_->lock);
  Statement& s = *impl_->finishRun;
  // The std::string wrapper matters: a bare literal would not select the text overload by an exact
  // match.
  s.Bind(1, static_cast<long long>(id)).Bind(2, std::string(accepted ? "verified" : "rejected"));
  // One of the two columns is set to NULL each time: an accepted run has no reason, a refused one
  // no time.
  if (accepted)
    s.Bind(3, static_cast<long long>(timeMs)).BindNull(4);
  else
    s.BindNull(3).Bind(4, reason);
  s.Run();
}

void SqliteStore::KeepGhost(long id, const std::string& track) {
  std::lock_guard guard(impl_->lock);
  impl_->keepGhost->Bind(1, static_cast<long long>(id)).Bind(2, track).Run();
}

std::optional<std::string> SqliteStore::RunGhost(long id) {
  std::lock_guard guard(impl_->lock);
  Statement& s = *impl_->runGhost;
  ResetOnExit reset{s};
  s.Bind(1, static_cast<long long>(id));
  if (!s.Step()) return std::nullopt;
  return s.Text(0);
}

std::vector<RankRow> SqliteStore::Top(const std::string& stage, int count) {
  std::lock_guard guard(impl_->lock);
  Statement& s = *impl_->top;
  ResetOnExit reset{s};
  s.Bind(1, stage).Bind(2, static_cast<long long>(count));
  std::vector<RankRow> rows;
  while (s.Step()) rows.push_back(ReadRank(s));
  // The rows keep the query's order, and a stage without any gives an empty vector.
  return rows;
}

std::optional<RankRow> SqliteStore::RankOf(const std::string& stage, const std::string& player) {
  std::lock_guard guard(impl_->lock);
  Statement& s = *impl_->rankOf;
  ResetOnExit reset{s};
  s.Bind(1, stage).Bind(2, player);
  if (!s.Step()) return std::nullopt;
  // The row is converted into owned strings and numbers before reset runs.
  return ReadRank(s);
}

long SqliteStore::QueueDepth() {
  std::lock_guard guard(impl_->lock);
  Statement& s = *impl_->queueDepth;
  ResetOnExit reset{s};
  return s.Step() ? static_cast<long>(s.Int(0)) : 0;
}

}  // namespace tb::board
