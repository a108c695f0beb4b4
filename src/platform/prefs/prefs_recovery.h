// SPDX-License-Identifier: MIT
// Moving a damaged preferences file out of the way, so that a fresh store can take its place and
// the old bytes are still there for whoever wants to look at them.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace tb::prefs_detail {

// "prefs.sqlite3" -> "prefs.sqlite3.damaged-20250301T142233Z" (UTC), with "-2", "-3"... when taken.
std::filesystem::path DamagedName(const std::filesystem::path& file, std::time_t when);

// Renames `file` (and its WAL, which belongs with it) to DamagedName and drops its WAL index.
// Returns the new name, or nothing with `error` filled when the file cannot be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error);

}  // namespace tb::prefs_detail
