/*
 * Each operation tries the database first and returns its answer if there is no error. The first
 * error of any kind, reading included, copies what is still readable into the memory store and
 * drops the database, and the same operation then finishes in memory. A null `db_` is the only
 * mark of that state and nothing sets it again, so the switch is one-way and its warning comes
 * once.
 */
#include "platform/core/prefs_file_store.h"

#include <utility>

#include "platform/core/log.h"

namespace tb::prefs_detail {

FilePrefsStore::FilePrefsStore(std::filesystem::path file, std::unique_ptr<PrefsDatabase> db)
    : file_(std::move(file)), db_(std::move(db)) {}

// `db_` stays null, so every call goes straight to memory.
FilePrefsStore::FilePrefsStore(std::filesystem::path file, const Entries& seed) : file_(std::move(file)) {
  for (const auto& [key, value] : seed) memory_.SetInt(key, value);
}

int FilePrefsStore::GetInt(std::string_view key, int defaultValue) { return Find(key).value_or(defaultValue); }

bool FilePrefsStore::SetInt(std::string_view key, int value) {
  if (db_) {
    DbError error = db_->Set(key, value);
    if (!error) return true;
    KeepInMemory("writing", error);
  }
  // Comes after the rescue in KeepInMemory, so the new value replaces the old one copied from the
  // database.
  memory_.SetInt(key, value);
  return false;
}

std::optional<int> FilePrefsStore::Find(std::string_view key) {
  if (db_) {
    std::optional<int> value;
    DbError error = db_->Find(key, value);
    // A missing key is no error: it returns empty here and does not cause the switch to memory.
    if (!error) return value;
    KeepInMemory("reading", error);
  }
  return memory_.Find(key);
}

std::vector<std::pair<std::string, int>> FilePrefsStore::All() {
  if (db_) {
    Entries entries;
    DbError error = db_->All(entries);
    if (!error) return entries;
    KeepInMemory("reading", error);
  }
  return memory_.All();
}

bool FilePrefsStore::Remove(std::string_view key) {
  if (db_) {
    bool removed = false;
    DbError error = db_->Remove(key, removed);
    if (!error) return removed;
    KeepInMemory("writing", error);
  }
  return memory_.Remove(key);
}

void FilePrefsStore::KeepInMemory(std::string_view action, const DbError& error) {
  Entries readable;
  db_->All(readable);  // whatever can still be read; a failure leaves it empty
  for (const auto& [key, value] : readable) memory_.SetInt(key, value);
  // Only after the copy above, which still needs the connection. `error` belongs to the caller and
  // stays valid for the message.
  db_.reset();
  log::Warning("cannot save progress: " + std::string(action) + " " + file_.string() + " failed (" + error.message +
               "); preferences are kept in memory for this run");
}

}  // namespace tb::prefs_detail
