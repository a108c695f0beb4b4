// SPDX-License-Identifier: MIT
// Reading a stored setting into its range: the desktop settings and the play settings share it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace tb::settings {

struct Range {
  int low;
  int high;
  int Clamp(int value) const { return std::clamp(value, low, high); }
};

// The stored value of `key` in `range` (with a warning when it was outside), or `fallback` when
// there is none. All 64 bits are read, so nothing wraps into range.
inline int ReadIn(PrefsStore& store, std::string_view key, Range range, int fallback) {
  const std::optional<std::int64_t> stored = store.Find(key);
  if (!stored) return fallback;
  const int value = static_cast<int>(std::clamp<std::int64_t>(*stored, range.low, range.high));
  if (value != *stored) {
    log::Warning("setting \"" + std::string(key) + "\" is " + std::to_string(*stored) + ", outside " +
                 std::to_string(range.low) + ".." + std::to_string(range.high) + "; using " + std::to_string(value));
  }
  return value;
}

}  // namespace tb::settings
