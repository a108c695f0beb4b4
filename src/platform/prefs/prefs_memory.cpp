// SPDX-License-Identifier: MIT
#include "platform/prefs/prefs_memory.h"

#include <algorithm>

#include "platform/prefs/prefs_range.h"

namespace tb::prefs_detail {

int MemoryPrefsStore::GetInt(std::string_view key, int defaultValue) {
  const std::optional<std::int64_t> found = Find(key);
  return found ? NarrowToInt(key, *found, warnedWide_) : defaultValue;
}

// True means only that the map took the value; Persistent is still false. FilePrefsStore ignores
// this result and returns false itself.
bool MemoryPrefsStore::SetInt(std::string_view key, int value) {
  SetWide(key, value);
  return true;
}

void MemoryPrefsStore::SetWide(std::string_view key, std::int64_t value) {
  // std::less<> lets the map compare a string_view directly, so a std::string is built only for a
  // key that is new.
  if (auto it = values_.find(key); it != values_.end()) {
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
}

std::optional<std::int64_t> MemoryPrefsStore::Find(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) return it->second;
  return std::nullopt;
}

// The entries come out sorted by key, the order of the map.
std::vector<std::pair<std::string, std::int64_t>> MemoryPrefsStore::All() { return {values_.begin(), values_.end()}; }

bool MemoryPrefsStore::Remove(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return false;
  values_.erase(it);
  return true;
}

}  // namespace tb::prefs_detail
