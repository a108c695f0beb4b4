// SPDX-License-Identifier: MIT
#include "platform/prefs/prefs_recovery.h"

#include <system_error>

namespace tb::prefs_detail {
namespace {

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

}  // namespace

std::filesystem::path DamagedName(const std::filesystem::path& file, std::time_t when) {
  std::tm utc{};
  gmtime_r(&when, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  const std::string base = file.filename().string() + ".damaged-" + stamp;
  std::filesystem::path candidate = file.parent_path() / base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(candidate, ec) || std::filesystem::exists(WithSuffix(candidate, "-wal"), ec);
       ++n) {
    candidate = file.parent_path() / (base + "-" + std::to_string(n));
  }
  return candidate;
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) {
  const std::filesystem::path aside = DamagedName(file, std::time(nullptr));
  // The WAL may hold the last commits of the old file, and a WAL left behind would be replayed
  // into the fresh file: it moves first, and the file only moves once the WAL is out of the way.
  const std::filesystem::path wal = WithSuffix(file, "-wal");
  std::error_code ec;
  const bool hasWal = std::filesystem::exists(wal, ec);
  if (hasWal) {
    std::filesystem::rename(wal, WithSuffix(aside, "-wal"), ec);
    if (ec) {
      error = ec.message();
      return std::nullopt;
    }
  }
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    if (hasWal) std::filesystem::rename(WithSuffix(aside, "-wal"), wal, ec);
    return std::nullopt;
  }
  // The index (-shm) is rebuilt from the WAL by whoever opens the pair.
  std::filesystem::remove(WithSuffix(file, "-shm"), ec);
  return aside;
}

}  // namespace tb::prefs_detail
