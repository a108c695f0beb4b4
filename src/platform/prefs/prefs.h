// SPDX-License-Identifier: MIT
// The preferences store: ints by string key, kept in an SQLite file in WAL mode. Every write is
// its own committed transaction. A damaged or unreadable file is moved aside with a warning and a
// fresh store is used; a file that can be read but not written (read-only, from a newer version
// of the game) is played from, and when no file can be written the store keeps values in memory
// and warns once ("cannot save progress"). A file that is busy (another program writing it) or on
// a full disk keeps the writes waiting, in memory and readable, and takes them once it can: the
// game tries again between frames with a growing pause, and never waits on the file in a frame.
#pragma once

#include <cstdint>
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

  // The stored value, or `defaultValue`. A stored value beyond what an int holds (the file keeps
  // 64 bits) reads as the nearest int, with one warning naming the key.
  virtual int GetInt(std::string_view key, int defaultValue) = 0;
  // Returns false when the value did not reach the disk (yet): the store then keeps it in memory
  // (it reads back for the rest of the run) and has warned once.
  virtual bool SetInt(std::string_view key, int value) = 0;
  // The stored value as the file holds it, all 64 bits.
  virtual std::optional<std::int64_t> Find(std::string_view key) = 0;
  virtual std::vector<std::pair<std::string, std::int64_t>> All() = 0;
  virtual bool Remove(std::string_view key) = 0;
  // Whether values reach the disk (false after falling back to memory, and while writes wait).
  virtual bool Persistent() const = 0;
  // Writes that wait for a busy or full file get another try once their pause is over; cheap when
  // nothing waits, and never waits on the file. The game calls it once a frame.
  virtual void RetryWaitingWrites() {}
  // Tries the waiting writes until they are saved or `seconds` have passed (a tool before it
  // reports, the program before it exits). True when every value written is on disk.
  virtual bool SaveWaitingWrites(double /*seconds*/) { return Persistent(); }
  // How many writes wait for the file.
  virtual size_t WaitingWrites() const { return 0; }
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
// The stored value with all its 64 bits, for keys whose range the caller checks.
std::optional<std::int64_t> Find(std::string_view key);
void SetInt(std::string_view key, int value);
}  // namespace prefs

}  // namespace tb
