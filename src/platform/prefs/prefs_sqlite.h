// SPDX-License-Identifier: MIT
// One SQLite connection to a preferences file, with the statements it keeps prepared for the
// whole run. Private to the preferences store: nothing outside src/platform/core/prefs_* uses it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tb::prefs_detail {

using Entries = std::vector<std::pair<std::string, std::int64_t>>;
// Writes for one transaction, by key: a value to store, or nothing to remove the key.
using Writes = std::map<std::string, std::optional<std::int64_t>, std::less<>>;

// The store format this program writes (the file's user_version; 0 in files of the first builds).
inline constexpr int kStoreVersion = 1;

// What went wrong, in the terms the store acts on.
enum class DbFault {
  None,
  Damaged,      // not a database, corrupt, or not our table: move the file aside
  CannotWrite,  // the file or its directory cannot be written (read-only, no permission)
  Busy,         // another program holds the file's write lock: try again later
  Full,         // the disk is full: try again later
  Newer,        // written by a newer version of the game: read it, never write it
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
  // Rows of a table of another shape are read too, as long as it has "key" and "value" columns.
  static std::optional<Entries> ReadOnly(const std::filesystem::path& file);

  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  DbError Find(std::string_view key, std::optional<std::int64_t>& value);
  // All of `writes` in one committed transaction: on an error none of them is written.
  DbError Write(const Writes& writes);
  DbError Remove(std::string_view key, bool& removed);
  DbError All(Entries& entries);

 private:
  PrefsDatabase(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}
  DbError Prepare();
  DbError Error(int code) const;
  // Brings a table of another shape (no primary key, not strict, other types) into ours, keeping
  // every row whose value is a whole number, and marks the file with kStoreVersion.
  DbError Migrate();
  // Runs `writes` (which bind and step their statements) inside BEGIN IMMEDIATE ... COMMIT. The
  // one place where the store's transactions end during play; Open itself writes only while it
  // opens (creating the table, marking kStoreVersion, Migrate).
  DbError Commit(const std::function<int()>& writes);

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* selectAll_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
};

}  // namespace tb::prefs_detail
