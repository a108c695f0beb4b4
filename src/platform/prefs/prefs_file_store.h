// SPDX-License-Identifier: MIT
// The preferences store of a file. Values go to the database while it works. A file that is busy
// (another program holds its write lock) or on a full disk keeps the writes waiting in memory,
// readable at once, and they go to the file together at a later try: the pause between tries
// grows from kFirstPause to kLongestPause, and no try waits on the file. Once the disk refuses a
// write for good (read-only, gone) the store keeps every value in memory for the rest of the run
// and says so once.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_memory.h"
#include "platform/prefs/prefs_sqlite.h"

namespace tb::prefs_detail {

class FilePrefsStore final : public PrefsStore {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kFirstPause = std::chrono::milliseconds(100);
  static constexpr Clock::duration kLongestPause = std::chrono::seconds(5);
  // What the program waits at exit for a busy file to take the writes that still wait.
  static constexpr double kExitWaitSeconds = 2.0;

  // Values go to `db`.
  FilePrefsStore(std::filesystem::path file, std::unique_ptr<PrefsDatabase> db);
  // Values stay in memory from the start, beginning with `seed`; whoever decided so has warned.
  FilePrefsStore(std::filesystem::path file, const Entries& seed);
  ~FilePrefsStore() override;

  int GetInt(std::string_view key, int defaultValue) override;
  // False when the value is kept in memory only, or waits for the file.
  bool SetInt(std::string_view key, int value) override;
  std::optional<std::int64_t> Find(std::string_view key) override;
  std::vector<std::pair<std::string, std::int64_t>> All() override;
  bool Remove(std::string_view key) override;
  bool Persistent() const override { return db_ != nullptr && waiting_.empty(); }
  void RetryWaitingWrites() override;
  bool SaveWaitingWrites(double seconds) override;
  size_t WaitingWrites() const override { return waiting_.size(); }

 private:
  // Writes everything that waits in one transaction, unless the pause after a failed try is
  // still running (`force` ignores it). True when nothing waits any more.
  bool TryWaitingWrites(bool force);
  // Moves what the database still gives, and what waits, into memory, with the one warning.
  void KeepInMemory(std::string_view action, const DbError& error);

  std::filesystem::path file_;
  std::unique_ptr<PrefsDatabase> db_;  // null once values live in memory
  MemoryPrefsStore memory_;
  Writes waiting_;  // for the file, newest value per key (nothing: removed)
  Clock::time_point nextTry_{};
  Clock::duration pause_ = kFirstPause;
  bool warnedWaiting_ = false;         // once per stretch of waiting
  DbFault lastFault_ = DbFault::None;  // why the last try failed
  std::vector<std::string> warnedWide_;
};

}  // namespace tb::prefs_detail
