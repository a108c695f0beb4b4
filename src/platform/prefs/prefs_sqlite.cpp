// SPDX-License-Identifier: MIT
#include "platform/prefs/prefs_sqlite.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/prefs/storage.h"

namespace tb::prefs_detail {
namespace {

// STRICT keeps anything but an integer out of `value`, whoever writes the file.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value INTEGER NOT NULL"
    ") STRICT, WITHOUT ROWID";

// Opening waits this long for another process's lock (a `tiltball prefs set` while the game
// runs); writes do not wait at all: a busy file makes the store keep the write and try again
// later, so that no frame waits on another program.
constexpr int kOpenBusyTimeoutMs = 1000;

// Rows that the store can carry: a key, and a value that is a whole number however it is typed.
constexpr const char* kReadableRows =
    "key IS NOT NULL AND (typeof(value) = 'integer' OR"
    " (typeof(value) = 'real' AND value = CAST(value AS INTEGER)) OR"
    " (typeof(value) = 'text' AND CAST(CAST(value AS INTEGER) AS TEXT) = value))";

bool DiskFull(int systemErrno) { return systemErrno == ENOSPC || systemErrno == EDQUOT; }

DbFault Classify(int code, int systemErrno) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT: return DbFault::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DbFault::Busy;
    case SQLITE_FULL: return DbFault::Full;
    case SQLITE_IOERR:
      // A really full disk shows up as a failed write ("disk I/O error"); the system says why.
      return DiskFull(systemErrno) ? DbFault::Full : DbFault::CannotWrite;
    default: return DbFault::CannotWrite;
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
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) entries.emplace_back(ColumnKey(stmt), sqlite3_column_int64(stmt, 1));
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
    const std::string select = std::string("SELECT CAST(key AS TEXT), CAST(value AS INTEGER) FROM prefs WHERE ") +
                               kReadableRows + " ORDER BY key";
    if (sqlite3_prepare_v2(db, select.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
      Entries entries;
      if (ReadEntries(stmt, entries) == SQLITE_OK) result = std::move(entries);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return result;
}

// How the file's `prefs` table stands next to ours.
enum class Shape { Missing, Ours, Other, Foreign };

// Ours: STRICT, WITHOUT ROWID, "key" TEXT NOT NULL PRIMARY KEY and "value" INTEGER NOT NULL.
// Other: another table that has "key" and "value" columns, whose rows can be carried over.
// Foreign: a `prefs` table without them, which is not ours at all.
int ReadShape(sqlite3* db, Shape& shape) {
  sqlite3_stmt* stmt = nullptr;
  int rc =
      sqlite3_prepare_v2(db, "SELECT ncol, wr, strict FROM pragma_table_list WHERE schema = 'main' AND name = 'prefs'",
                         -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  const bool found = rc == SQLITE_ROW;
  const bool plain =
      found && sqlite3_column_int(stmt, 0) == 2 && sqlite3_column_int(stmt, 1) == 1 && sqlite3_column_int(stmt, 2) == 1;
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return rc;
  if (!found) {
    shape = Shape::Missing;
    return SQLITE_OK;
  }
  rc = sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  bool key = false, value = false, keyOurs = false, valueOurs = false;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto text = [&](int column) {
      const auto* cell = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      return std::string(cell ? cell : "");
    };
    const std::string name = text(0), type = text(1);
    const bool notNull = sqlite3_column_int(stmt, 2) != 0;
    const int pk = sqlite3_column_int(stmt, 3);
    if (name == "key") {
      key = true;
      keyOurs = type == "TEXT" && notNull && pk == 1;
    } else if (name == "value") {
      value = true;
      valueOurs = type == "INTEGER" && notNull && pk == 0;
    }
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return rc;
  shape = !(key && value) ? Shape::Foreign : plain && keyOurs && valueOurs ? Shape::Ours : Shape::Other;
  return SQLITE_OK;
}

int ReadUserVersion(sqlite3* db, int& version) {
  std::string text;
  const int rc = QueryText(db, "PRAGMA user_version", text);
  version = rc == SQLITE_OK ? std::atoi(text.c_str()) : 0;
  return rc;
}

}  // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::filesystem::path& file, DbError& error) {
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw, file));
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
  sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);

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
      case SQLITE_PROTOCOL: break;
      default: why.fault = DbFault::Damaged;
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
  // A file of a newer version of the game may hold what this one does not know: it is read, and
  // left as it is.
  int version = 0;
  if (int code = ReadUserVersion(raw, version); code != SQLITE_OK) return fail(readError(code));
  if (version > kStoreVersion) {
    return fail({DbFault::Newer, "it was written by a newer version of Tiltball (store format " +
                                     std::to_string(version) + "; this one writes " + std::to_string(kStoreVersion) +
                                     ")"});
  }
  Shape shape = Shape::Missing;
  if (int code = ReadShape(raw, shape); code != SQLITE_OK) return fail(readError(code));
  if (shape == Shape::Foreign) return fail({DbFault::Damaged, "its \"prefs\" table is not a preferences table"});
  if (sqlite3_db_readonly(raw, "main") == 1) return fail({DbFault::CannotWrite, "the file is read-only"});
  if (shape == Shape::Other) {
    if (DbError migrated = db->Migrate()) return fail(std::move(migrated));
  } else if (int code = sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr); code != SQLITE_OK) {
    return fail(readError(code));
  }
  if (version < kStoreVersion) {
    const std::string mark = "PRAGMA user_version = " + std::to_string(kStoreVersion);
    if (int code = sqlite3_exec(raw, mark.c_str(), nullptr, nullptr, nullptr); code != SQLITE_OK) {
      return fail(db->Error(code));
    }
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
  sqlite3_busy_timeout(raw, 0);
  return db;
}

DbError PrefsDatabase::Migrate() {
  // The carried rows first, then the old table goes, all in one transaction: a kill half way
  // leaves the file as it was.
  const std::string carry = std::string(
                                "CREATE TABLE prefs_migrating ("
                                " key TEXT PRIMARY KEY NOT NULL,"
                                " value INTEGER NOT NULL"
                                ") STRICT, WITHOUT ROWID;"
                                "INSERT INTO prefs_migrating (key, value)"
                                " SELECT CAST(key AS TEXT), CAST(value AS INTEGER) FROM prefs WHERE ") +
                            kReadableRows + " ON CONFLICT (key) DO UPDATE SET value = excluded.value;";
  const std::string countLeft = std::string("SELECT count(*) FROM prefs WHERE NOT (") + kReadableRows + ")";
  std::string left, carried;
  int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) code = sqlite3_exec(db_, carry.c_str(), nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) code = QueryText(db_, countLeft.c_str(), left);
  if (code == SQLITE_OK) code = QueryText(db_, "SELECT count(*) FROM prefs_migrating", carried);
  // Rows that are not whole numbers stay in a table of their own rather than being lost.
  const bool leftOver = code == SQLITE_OK && std::atoll(left.c_str()) > 0;
  if (code == SQLITE_OK) {
    code = sqlite3_exec(db_, leftOver ? "ALTER TABLE prefs RENAME TO prefs_unmigrated" : "DROP TABLE prefs", nullptr,
                        nullptr, nullptr);
  }
  if (code == SQLITE_OK)
    code = sqlite3_exec(db_, "ALTER TABLE prefs_migrating RENAME TO prefs", nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) {
    DbError error = Error(code);
    // An old table named prefs_unmigrated already, or the like: the file is not ours to fix.
    if (error.fault == DbFault::CannotWrite && (code & 0xff) == SQLITE_ERROR) error.fault = DbFault::Damaged;
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return error;
  }
  log::Warning("preferences file " + file_.string() + " kept its values in a table of another shape; its " + carried +
               " entries were moved into the current one" +
               (leftOver ? " (entries that are not whole numbers are kept in table \"prefs_unmigrated\")" : ""));
  return {};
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
  const int systemErrno = db_ ? sqlite3_system_errno(db_) : 0;
  std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  const DbFault fault = Classify(code, systemErrno);
  if (fault == DbFault::Full) message = "the disk is full: " + message;
  if (fault == DbFault::Busy) message = "another program is writing it: " + message;
  return {fault, std::move(message)};
}

DbError PrefsDatabase::Commit(const std::function<int()>& writes) {
  {
    StatementUse use(begin_);
    if (int rc = sqlite3_step(begin_); rc != SQLITE_DONE) return Error(rc);
  }
  int rc = writes();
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

DbError PrefsDatabase::Find(std::string_view key, std::optional<std::int64_t>& value) {
  StatementUse use(select_);
  if (int rc = BindKey(select_, key); rc != SQLITE_OK) return Error(rc);
  const int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) {
    value = sqlite3_column_int64(select_, 0);
    return {};
  }
  if (rc == SQLITE_DONE) {
    value.reset();
    return {};
  }
  return Error(rc);
}

DbError PrefsDatabase::Write(const Writes& writes) {
  return Commit([&] {
    for (const auto& [key, value] : writes) {
      sqlite3_stmt* stmt = value ? upsert_ : delete_;
      StatementUse use(stmt);
      int rc = BindKey(stmt, key);
      if (rc == SQLITE_OK && value) rc = sqlite3_bind_int64(stmt, 2, *value);
      if (rc != SQLITE_OK) return rc;
      if (rc = sqlite3_step(stmt); rc != SQLITE_DONE) return rc;
    }
    return SQLITE_DONE;
  });
}

DbError PrefsDatabase::Remove(std::string_view key, bool& removed) {
  int changes = 0;
  DbError error = Commit([&] {
    StatementUse use(delete_);
    if (int rc = BindKey(delete_, key); rc != SQLITE_OK) return rc;
    const int rc = sqlite3_step(delete_);
    changes = sqlite3_changes(db_);
    return rc;
  });
  removed = !error && changes > 0;
  return error;
}

DbError PrefsDatabase::All(Entries& entries) {
  StatementUse use(selectAll_);
  if (int rc = ReadEntries(selectAll_, entries); rc != SQLITE_OK) return Error(rc);
  return {};
}

}  // namespace tb::prefs_detail
