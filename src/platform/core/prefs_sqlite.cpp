#include "platform/core/prefs_sqlite.h"

#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstdio>

#include "platform/core/storage.h"

namespace tb::prefs_detail {
namespace {

// STRICT keeps anything but an integer out of `value`, whoever writes the file.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value INTEGER NOT NULL"
    ") STRICT, WITHOUT ROWID";

// Waiting this long for another process's write (a `tiltball prefs set` while the game runs)
// is still short next to a human action; writes themselves take microseconds.
constexpr int kBusyTimeoutMs = 1000;

DbFault Classify(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return DbFault::Damaged;
    default:
      return DbFault::CannotWrite;
  }
}

// Resets a statement and drops its bindings (keys are bound without a copy) when leaving scope.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~StatementUse() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* stmt_;
};

// Keys are bound as parameters, never pasted into SQL; the length is explicit so that any byte,
// a NUL included, is part of the key.
int BindKey(sqlite3_stmt* stmt, std::string_view key) {
  if (key.size() > static_cast<size_t>(INT_MAX)) return SQLITE_TOOBIG;
  return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

std::string ColumnKey(sqlite3_stmt* stmt) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
}

int ReadEntries(sqlite3_stmt* stmt, Entries& entries) {
  entries.clear();
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) entries.emplace_back(ColumnKey(stmt), sqlite3_column_int(stmt, 1));
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Runs one statement that returns a single text row, such as a pragma.
int QueryText(sqlite3* db, const char* sql, std::string& result) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    result = text ? text : "";
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    result.clear();
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

std::string PercentEncoded(const std::string& path) {
  std::string out;
  for (unsigned char c : path) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

std::optional<Entries> ReadWith(const std::string& name, int flags) {
  sqlite3* db = nullptr;
  std::optional<Entries> result;
  if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs ORDER BY key", -1, &stmt, nullptr) == SQLITE_OK) {
      Entries entries;
      if (ReadEntries(stmt, entries) == SQLITE_OK) result = std::move(entries);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return result;
}

}  // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::filesystem::path& file, DbError& error) {
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw));
  if (rc != SQLITE_OK) {
    error = db->Error(rc);
    return nullptr;
  }
  // Closing a connection deletes the WAL beside the file, even one that could not be read: the
  // WAL of a file we turn down may hold its last commits and must travel with it when it is moved.
  auto fail = [&](DbError why) {
    int persist = 1;
    sqlite3_file_control(raw, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    error = std::move(why);
    return nullptr;
  };
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);

  // Everything that can turn the file down runs before the first write to it, so that a file
  // moved aside keeps the bytes it had.
  // Before anything is written, an error is the file's own bytes' fault unless the system is
  // refusing (permissions, a full or failing disk, another process holding a lock): a schema that
  // does not parse ("unsupported file format"), a record claiming a huge size ("out of memory",
  // "string or blob too big") and the like. Such a file is damaged and goes aside; kept, it would
  // stop every save from then on.
  auto readError = [&](int code) {
    DbError why = db->Error(code);
    switch (code & 0xff) {
      case SQLITE_CANTOPEN:
      case SQLITE_READONLY:
      case SQLITE_PERM:
      case SQLITE_AUTH:
      case SQLITE_FULL:
      case SQLITE_IOERR:
      case SQLITE_NOLFS:
      case SQLITE_BUSY:
      case SQLITE_LOCKED:
      case SQLITE_PROTOCOL:
        break;
      default:
        why.fault = DbFault::Damaged;
    }
    return why;
  };

  // SQLite reads pages lazily: without this a truncated file would only fail at some later read.
  // The full check, not quick_check: only it sees keys out of order (a lookup then misses a key
  // that a listing shows) and NULLs in NOT NULL columns. The store is a few pages, so it is cheap.
  std::string check;
  if (int code = QueryText(raw, "PRAGMA integrity_check", check); code != SQLITE_OK) return fail(readError(code));
  if (check != "ok") return fail({DbFault::Damaged, "integrity check: " + check});
  // SQLite opens a file read-only by itself when its header names a format it cannot write. If
  // the system would let us write it, the refusal is the file's own: it goes aside like a damaged
  // one (its bytes are kept there), or no progress could be saved from then on.
  if (sqlite3_db_readonly(raw, "main") == 1 && access(file.c_str(), W_OK) == 0) {
    return fail({DbFault::Damaged, "its format cannot be written by this version"});
  }
  if (int code = sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr); code != SQLITE_OK) {
    return fail(readError(code));
  }
  if (DbError prepared = db->Prepare()) return fail(std::move(prepared));

  std::string mode;
  if (int code = QueryText(raw, "PRAGMA journal_mode=WAL", mode); code != SQLITE_OK) return fail(db->Error(code));
  if (mode != "wal") {
    return fail({DbFault::CannotWrite, "the journal cannot be switched to WAL (it stays \"" + mode + "\")"});
  }
  // NORMAL, not FULL: in WAL mode a commit survives a crash or kill of the process (the case that
  // happens, on a phone every day) and only the last commits can be lost on power loss. FULL
  // would fsync on the game thread at every write, which stalls a frame on slow flash storage.
  if (int code = sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr); code != SQLITE_OK) {
    return fail(db->Error(code));
  }
  if (sqlite3_db_readonly(raw, "main") == 1) return fail({DbFault::CannotWrite, "the file is read-only"});
  return db;
}

std::optional<Entries> PrefsDatabase::ReadOnly(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  if (auto entries = ReadWith(file.string(), SQLITE_OPEN_READONLY)) return entries;
  // A WAL file needs its index (-shm) beside it, which a read-only directory cannot get: read the
  // main file as it stands instead.
  const std::string uri = "file:" + PercentEncoded(std::filesystem::absolute(file, ec).string()) + "?immutable=1";
  return ReadWith(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

PrefsDatabase::~PrefsDatabase() {
  for (sqlite3_stmt* stmt : {begin_, commit_, rollback_, select_, selectAll_, upsert_, delete_}) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

DbError PrefsDatabase::Prepare() {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&select_, "SELECT value FROM prefs WHERE key = ?1"},
      {&selectAll_, "SELECT key, value FROM prefs ORDER BY key"},
      {&upsert_,
       "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
  };
  for (auto [stmt, sql] : statements) {
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    if (rc == SQLITE_OK) continue;
    DbError error = Error(rc);
    // A plain SQL error here means the file holds a `prefs` table of another shape.
    if ((rc & 0xff) == SQLITE_ERROR) error.fault = DbFault::Damaged;
    return error;
  }
  return {};
}

DbError PrefsDatabase::Error(int code) const {
  std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  return {Classify(code), std::move(message)};
}

DbError PrefsDatabase::Commit(sqlite3_stmt* write) {
  {
    StatementUse use(begin_);
    if (int rc = sqlite3_step(begin_); rc != SQLITE_DONE) return Error(rc);
  }
  int rc = sqlite3_step(write);
  if (rc == SQLITE_DONE) {
    StatementUse use(commit_);
    rc = sqlite3_step(commit_);
  }
  if (rc == SQLITE_DONE) {
    tb::storage::FlushWrites();
    return {};
  }
  DbError error = Error(rc);
  if (!sqlite3_get_autocommit(db_)) {
    StatementUse use(rollback_);
    sqlite3_step(rollback_);
  }
  return error;
}

DbError PrefsDatabase::Find(std::string_view key, std::optional<int>& value) {
  StatementUse use(select_);
  if (int rc = BindKey(select_, key); rc != SQLITE_OK) return Error(rc);
  const int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) {
    value = sqlite3_column_int(select_, 0);
    return {};
  }
  if (rc == SQLITE_DONE) {
    value.reset();
    return {};
  }
  return Error(rc);
}

DbError PrefsDatabase::Set(std::string_view key, int value) {
  StatementUse use(upsert_);
  if (int rc = BindKey(upsert_, key); rc != SQLITE_OK) return Error(rc);
  if (int rc = sqlite3_bind_int(upsert_, 2, value); rc != SQLITE_OK) return Error(rc);
  return Commit(upsert_);
}

DbError PrefsDatabase::Remove(std::string_view key, bool& removed) {
  StatementUse use(delete_);
  if (int rc = BindKey(delete_, key); rc != SQLITE_OK) return Error(rc);
  DbError error = Commit(delete_);
  removed = !error && sqlite3_changes(db_) > 0;
  return error;
}

DbError PrefsDatabase::All(Entries& entries) {
  StatementUse use(selectAll_);
  if (int rc = ReadEntries(selectAll_, entries); rc != SQLITE_OK) return Error(rc);
  return {};
}

}  // namespace tb::prefs_detail
