// SPDX-License-Identifier: MIT
// Asset names come from scene files: they must stay inside the asset folders.
#pragma once

#include <string_view>

namespace tb::asset_names {

// Relative, no "..", no backslashes or empty parts: "ButtonBlue", "ui/Panel".
inline bool IsSafe(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace tb::asset_names
