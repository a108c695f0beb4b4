// The preferences store: ints by string key, kept in an SQLite file in WAL mode. Every write is
// its own committed transaction. A damaged or unreadable file is moved aside with a warning and a
// fresh store is used; when no file can be written the store keeps values in memory and warns once.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tb {

class PrefsStore {
 public:
  // Opens (or creates) the store at `file`. Never fails: see the class comment.
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file);
  // A store that lives in memory only (tests, read-only runs).
  static std::unique_ptr<PrefsStore> InMemory();
  virtual ~PrefsStore() = default;

  virtual int GetInt(std::string_view key, int defaultValue) = 0;
  // Returns false when the value did not reach the disk: the store then keeps it in memory (it
  // reads back for the rest of the run) and has warned once.
  virtual bool SetInt(std::string_view key, int value) = 0;
  virtual std::optional<int> Find(std::string_view key) = 0;
  virtual std::vector<std::pair<std::string, int>> All() = 0;
  virtual bool Remove(std::string_view key) = 0;
  // Whether values reach the disk (false after falling back to memory).
  virtual bool Persistent() const = 0;
};

// $XDG_DATA_HOME/tiltball (or ~/.local/share/tiltball; /data in the browser), or `dataDir` when given.
std::filesystem::path DataDirectory(const std::filesystem::path& dataDir = {});
std::filesystem::path PrefsFile(const std::filesystem::path& dataDir = {});

namespace prefs {
// The store that game code reads and writes; the program sets it at start. With none set, values
// go to an in-memory store, with one warning.
void SetCurrent(PrefsStore* store);
PrefsStore* Current();
int GetInt(std::string_view key, int defaultValue = 0);
void SetInt(std::string_view key, int value);
}  // namespace prefs

}  // namespace tb
