// The preferences store of a file. Values go to the database while it works; once the disk
// refuses a write (read-only, full, gone) the store keeps every value in memory for the rest of
// the run and says so once.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/prefs.h"
#include "platform/core/prefs_memory.h"
#include "platform/core/prefs_sqlite.h"

namespace tb::prefs_detail {

class FilePrefsStore final : public PrefsStore {
 public:
  // Values go to `db`.
  FilePrefsStore(std::filesystem::path file, std::unique_ptr<PrefsDatabase> db);
  // Values stay in memory from the start, beginning with `seed`; whoever decided so has warned.
  FilePrefsStore(std::filesystem::path file, const Entries& seed);

  int GetInt(std::string_view key, int defaultValue) override;
  // False when the value is kept in memory only.
  bool SetInt(std::string_view key, int value) override;
  std::optional<int> Find(std::string_view key) override;
  std::vector<std::pair<std::string, int>> All() override;
  bool Remove(std::string_view key) override;
  bool Persistent() const override { return db_ != nullptr; }

 private:
  // Moves what the database still gives into memory, with the one warning.
  void KeepInMemory(std::string_view action, const DbError& error);

  std::filesystem::path file_;
  std::unique_ptr<PrefsDatabase> db_;  // null once values live in memory
  MemoryPrefsStore memory_;
};

}  // namespace tb::prefs_detail
