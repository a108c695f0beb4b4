// SPDX-License-Identifier: MIT
#include "platform/prefs/prefs_file_store.h"

#include <algorithm>
#include <map>
#include <thread>
#include <utility>

#include "platform/core/log.h"
#include "platform/prefs/prefs_range.h"

namespace tb::prefs_detail {

FilePrefsStore::FilePrefsStore(std::filesystem::path file, std::unique_ptr<PrefsDatabase> db)
    : file_(std::move(file)), db_(std::move(db)) {}

// db_ stays null here, and that alone makes every method below use memory_. SetWide keeps all 64
// bits of a seeded value.
FilePrefsStore::FilePrefsStore(std::filesystem::path file, const Entries& seed) : file_(std::move(file)) {
  for (const auto& [key, value] : seed) memory_.SetWide(key, value);
}

FilePrefsStore::~FilePrefsStore() {
  if (!db_ || waiting_.empty()) return;
  // Counted before the attempt, because a try that ends in KeepInMemory empties waiting_ and the
  // warning would then report 0.
  const size_t count = waiting_.size();
  if (!SaveWaitingWrites(kExitWaitSeconds)) {
    log::Warning("cannot save progress: " + std::to_string(count) + " preferences still waited for " + file_.string() +
                 " when the game ended and are lost");
  }
}

int FilePrefsStore::GetInt(std::string_view key, int defaultValue) {
  const std::optional<std::int64_t> found = Find(key);
  return found ? NarrowToInt(key, *found, warnedWide_) : defaultValue;
}

// With a database, the value enters waiting_ first and the write is tried at once, so Find sees it
// whether or not the file takes it.
bool FilePrefsStore::SetInt(std::string_view key, int value) {
  if (!db_) {
    memory_.SetInt(key, value);
    return false;
  }
  if (auto it = waiting_.find(key); it != waiting_.end()) {
    it->second = value;
  } else {
    waiting_.emplace(std::string(key), value);
  }
  return TryWaitingWrites(/*force=*/false);
}

std::optional<std::int64_t> FilePrefsStore::Find(std::string_view key) {
  if (!db_) return memory_.Find(key);
  // What waits is newer than the file. An entry without a value is a removal, and returning it
  // hides the row the file still holds.
  if (auto it = waiting_.find(key); it != waiting_.end()) return it->second;
  std::optional<std::int64_t> value;
  DbError error = db_->Find(key, value);
  if (!error) return value;
  // This resets db_ after copying what it could into memory_, so the lookup is repeated there, and
  // a caller that goes on must test db_ again.
  KeepInMemory("reading", error);
  return memory_.Find(key);
}

std::vector<std::pair<std::string, std::int64_t>> FilePrefsStore::All() {
  if (!db_) return memory_.All();
  Entries entries;
  DbError error = db_->All(entries);
  if (error) {
    KeepInMemory("reading", error);
    return memory_.All();
  }
  if (waiting_.empty()) return entries;
  // The waiting changes are laid over the file's rows: with a=1 and b=2 in the file, a waiting a=5
  // and a waiting removal of b, the result is a=5 alone. The map also keeps the result sorted by
  // key.
  std::map<std::string, std::int64_t> merged(entries.begin(), entries.end());
  for (const auto& [key, value] : waiting_) {
    if (value)
      merged[key] = *value;
    else
      merged.erase(key);
  }
  return {merged.begin(), merged.end()};
}

bool FilePrefsStore::Remove(std::string_view key) {
  if (!db_) return memory_.Remove(key);
  // Find looks at waiting_ too, so a second Remove of a key whose removal still waits returns
  // false.
  const bool present = Find(key).has_value();
  if (!db_) return memory_.Remove(key);  // the read fell back to memory
  if (!present) return false;
  // The removal is queued rather than the entry dropped, since the file may hold an older value
  // that would otherwise show again.
  waiting_.insert_or_assign(std::string(key), std::nullopt);
  TryWaitingWrites(/*force=*/false);
  return true;
}

void FilePrefsStore::RetryWaitingWrites() {
  if (db_ && !waiting_.empty()) TryWaitingWrites(/*force=*/false);
}

bool FilePrefsStore::SaveWaitingWrites(double seconds) {
  const Clock::time_point until =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  // At least one try is made, even when `seconds` is 0.
  for (;;) {
    if (!db_) return false;
    if (TryWaitingWrites(/*force=*/true)) return true;
    // Another program's lock goes away by itself; a full disk does not within seconds.
    if (!db_ || lastFault_ != DbFault::Busy || Clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool FilePrefsStore::TryWaitingWrites(bool force) {
  if (waiting_.empty()) return true;
  const Clock::time_point now = Clock::now();
  // The pause counts only after a failed try in this stretch of waiting. Until it is over, new
  // values just join waiting_ without touching the file.
  if (!force && warnedWaiting_ && now < nextTry_) return false;
  const DbError error = db_->Write(waiting_);
  if (!error) {
    if (warnedWaiting_) {
      log::Warning(file_.string() + " takes writes again: the " + std::to_string(waiting_.size()) +
                   " preferences that waited are saved");
    }
    waiting_.clear();
    warnedWaiting_ = false;
    pause_ = kFirstPause;
    return true;
  }
  // Only a busy or full file is worth another try; any other fault ends the use of the database
  // for good.
  if (error.fault != DbFault::Busy && error.fault != DbFault::Full) {
    KeepInMemory("writing", error);
    return false;
  }
  lastFault_ = error.fault;
  nextTry_ = now + pause_;
  // The pauses run 100, 200, 400, 800, 1600 and 3200 ms, then stay at 5000. Forced tries that fail
  // lengthen them too.
  pause_ = std::min<Clock::duration>(pause_ * 2, kLongestPause);
  if (!warnedWaiting_) {
    warnedWaiting_ = true;
    // A full disk is the player's to fix: the banner says so. A busy file usually frees itself.
    const std::string prefix = error.fault == DbFault::Full ? "cannot save progress for now: " : "";
    log::Warning(prefix + "writing " + file_.string() + " failed (" + error.message +
                 "); the values are kept in memory and saved as soon as the file takes them");
  }
  return false;
}

void FilePrefsStore::KeepInMemory(std::string_view action, const DbError& error) {
  Entries readable;
  db_->All(readable);  // whatever can still be read; a failure leaves it empty
  // The file's rows go in first and the waiting changes second, so that the newer value or removal
  // wins.
  for (const auto& [key, value] : readable) memory_.SetWide(key, value);
  for (const auto& [key, value] : waiting_) {
    if (value)
      memory_.SetWide(key, *value);
    else
      memory_.Remove(key);
  }
  waiting_.clear();
  // From here on the null db_ sends every call to memory_ and keeps Persistent false, although
  // nothing waits any more.
  db_.reset();
  log::Warning("cannot save progress: " + std::string(action) + " " + file_.string() + " failed (" + error.message +
               "); preferences are kept in memory for this run");
}

}  // namespace tb::prefs_detail
