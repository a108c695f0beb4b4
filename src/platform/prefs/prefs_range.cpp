// SPDX-License-Identifier: MIT
#include "platform/prefs/prefs_range.h"

#include <algorithm>
#include <climits>

#include "platform/core/log.h"

namespace tb::prefs_detail {

int NarrowToInt(std::string_view key, std::int64_t value, std::vector<std::string>& warned) {
  // For example, 3000000000 becomes 2147483647 and -3000000000 becomes -2147483648; a value within
  // the range passes unchanged.
  const std::int64_t narrowed = std::clamp<std::int64_t>(value, INT_MIN, INT_MAX);
  // `warned` belongs to the calling store and silences only the log: later reads of the key are
  // still clamped.
  if (narrowed != value && std::find(warned.begin(), warned.end(), key) == warned.end()) {
    warned.emplace_back(key);
    log::Warning("preference \"" + std::string(key) + "\" is " + std::to_string(value) + ", outside " +
                 std::to_string(INT_MIN) + ".." + std::to_string(INT_MAX) + "; using " + std::to_string(narrowed));
  }
  return static_cast<int>(narrowed);
}

}  // namespace tb::prefs_detail
