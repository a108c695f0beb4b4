// SPDX-License-Identifier: MIT
// Opening the preferences store, where it lives, and the store that game code uses.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_file_store.h"
#include "platform/prefs/prefs_memory.h"
#include "platform/prefs/prefs_recovery.h"
#include "platform/prefs/prefs_sqlite.h"

namespace tb {
namespace {

using prefs_detail::DbError;
using prefs_detail::DbFault;
using prefs_detail::FilePrefsStore;
using prefs_detail::PrefsDatabase;

std::string CannotSave(const std::string& why) {
  return "cannot save progress: " + why + "; preferences are kept in memory for this run";
}

std::unique_ptr<PrefsStore> KeptInMemory(const std::filesystem::path& file, const std::string& why,
                                         const prefs_detail::Entries& seed = {}) {
  log::Warning(CannotSave(why));
  return std::make_unique<FilePrefsStore>(file, seed);
}

// A file that we cannot even read, inside a directory we can write, is the file's own fault (its
// permissions): it is moved aside like a damaged one. A file we can read is played from.
bool FileIsTheProblem(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return false;
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
  return access(dir.c_str(), W_OK | X_OK) == 0 && access(file.c_str(), R_OK) != 0;
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& file) {
  if (file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
      return KeptInMemory(
          file, "cannot create the data directory " + file.parent_path().string() + " (" + ec.message() + ")");
    }
  }

  DbError error;
  if (auto db = PrefsDatabase::Open(file, error)) return std::make_unique<FilePrefsStore>(file, std::move(db));

  if (error.fault == DbFault::Newer) {
    return KeptInMemory(file, "preferences file " + file.string() + " is read but not written: " + error.message,
                        PrefsDatabase::ReadOnly(file).value_or(prefs_detail::Entries{}));
  }
  const bool refused = error.fault != DbFault::Damaged;  // the system's refusal, not the file's bytes
  const bool unreadable = refused && FileIsTheProblem(file);
  if (refused && !unreadable) {
    // A read-only file or folder, a full disk, a file another program holds: play on with what
    // the file holds, if it can be read at all.
    return KeptInMemory(file, "cannot write " + file.string() + " (" + error.message + ")",
                        PrefsDatabase::ReadOnly(file).value_or(prefs_detail::Entries{}));
  }

  const std::string what =
      "preferences file " + file.string() + (unreadable ? " cannot be read (" : " is damaged (") + error.message + ")";
  std::string moveError;
  const auto aside = prefs_detail::MoveAside(file, moveError);
  if (!aside) return KeptInMemory(file, what + " and cannot be moved aside (" + moveError + ")");

  DbError fresh;
  auto db = PrefsDatabase::Open(file, fresh);
  if (!db) {
    return KeptInMemory(
        file, what + "; moved it to " + aside->string() + " but cannot create a fresh one (" + fresh.message + ")");
  }
  log::Warning(what + "; moved it to " + aside->string() + " and started a fresh store");
  return std::make_unique<FilePrefsStore>(file, std::move(db));
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() { return std::make_unique<prefs_detail::MemoryPrefsStore>(); }

std::filesystem::path DataDirectory(const std::filesystem::path& dataDir) {
  if (!dataDir.empty()) return dataDir;
#ifdef __EMSCRIPTEN__
  // The browser's page keeps this folder in IndexedDB (platform/web/storage_pre.js).
  return "/data";
#endif
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return std::filesystem::path(xdg) / "tiltball";
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    const passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : nullptr;
  }
  const std::filesystem::path base = home && home[0] ? std::filesystem::path(home) : std::filesystem::path();
  return base / ".local" / "share" / "tiltball";
}

std::filesystem::path PrefsFile(const std::filesystem::path& dataDir) {
  return DataDirectory(dataDir) / "prefs.sqlite3";
}

namespace prefs {
namespace {

struct CurrentStore {
  PrefsStore* store = nullptr;
  prefs_detail::MemoryPrefsStore fallback;
  bool warned = false;
};

CurrentStore& State() {
  static CurrentStore state;
  return state;
}

PrefsStore& Target() {
  CurrentStore& state = State();
  if (state.store) return *state.store;
  if (!state.warned) {
    state.warned = true;
    log::Warning(CannotSave("no preferences store is open"));
  }
  return state.fallback;
}

}  // namespace

void SetCurrent(PrefsStore* store) {
  State().store = store;
  State().warned = false;
}

PrefsStore* Current() { return State().store; }

int GetInt(std::string_view key, int defaultValue) { return Target().GetInt(key, defaultValue); }

std::optional<std::int64_t> Find(std::string_view key) { return Target().Find(key); }

void SetInt(std::string_view key, int value) { Target().SetInt(key, value); }

}  // namespace prefs
}  // namespace tb
