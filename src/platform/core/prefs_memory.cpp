/*
 * Keeps the values in an ordered map that lives and dies with the store; GetInt goes through Find,
 * so a missing key gives the caller's default.
 */
#include "platform/core/prefs_memory.h"

namespace tb::prefs_detail {

int MemoryPrefsStore::GetInt(std::string_view key, int defaultValue) { return Find(key).value_or(defaultValue); }

bool MemoryPrefsStore::SetInt(std::string_view key, int value) {
  // The map's transparent comparison looks up a string_view directly; a std::string is built just
  // for a new key.
  if (auto it = values_.find(key); it != values_.end()) {
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
  return true;
}

std::optional<int> MemoryPrefsStore::Find(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) return it->second;
  return std::nullopt;
}

// The map's order makes the list sorted by key.
std::vector<std::pair<std::string, int>> MemoryPrefsStore::All() { return {values_.begin(), values_.end()}; }

bool MemoryPrefsStore::Remove(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return false;
  values_.erase(it);
  return true;
}

}  // namespace tb::prefs_detail
