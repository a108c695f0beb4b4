// One SQLite connection to a preferences file, with the statements it keeps prepared for the
// whole run. Private to the preferences store: nothing outside src/platform/core/prefs_* uses it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tb::prefs_detail {

using Entries = std::vector<std::pair<std::string, int>>;

// What went wrong, in the terms the store acts on.
enum class DbFault {
  None,
  Damaged,      // not a database, corrupt, or not our table: move the file aside
  CannotWrite,  // the file or its directory cannot be written (read-only, full, no permission)
};

struct DbError {
  DbFault fault = DbFault::None;
  std::string message;  // SQLite's own words, for the warning

  explicit operator bool() const { return fault != DbFault::None; }
};

class PrefsDatabase {
 public:
  // Opens or creates `file` in WAL mode, checks its integrity and prepares every statement.
  // Returns null and fills `error` when the file cannot serve as the store.
  static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& file, DbError& error);
  // Reads every entry of an existing file without writing anything, not even the WAL index:
  // the values a data directory that we cannot write still holds.
  static std::optional<Entries> ReadOnly(const std::filesystem::path& file);

  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  DbError Find(std::string_view key, std::optional<int>& value);
  // Each write is one committed transaction.
  DbError Set(std::string_view key, int value);
  DbError Remove(std::string_view key, bool& removed);
  DbError All(Entries& entries);

 private:
  explicit PrefsDatabase(sqlite3* db) : db_(db) {}
  DbError Prepare();
  DbError Error(int code) const;
  // Runs `write` (already bound) inside BEGIN IMMEDIATE ... COMMIT.
  DbError Commit(sqlite3_stmt* write);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* selectAll_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
};

}  // namespace tb::prefs_detail
