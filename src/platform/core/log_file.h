// SPDX-License-Identifier: MIT
// LogFile: keeps the log in the data folder, so that the terminal stays for warnings and errors.
// Every game line and every warning goes into `<folder>/tiltball.log` as it is written (warnings
// with "warning: " in front). At 1 MiB the file moves to tiltball.log.1 (the older ones to .2 and
// .3; the oldest goes) and a fresh one starts, so the folder never holds more than about 4 MiB.
//
//   auto file = tb::log::LogFile::Open(dataFolder / "logs");   // null, with a warning, if it cannot
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/core/log.h"

namespace tb::log {

class LogFile {
 public:
  static constexpr long kRotateBytes = 1 << 20;
  static constexpr int kKeptFiles = 3;  // tiltball.log.1 .. .3

  // Creates the folder; null (with a warning on the terminal) when the file cannot be opened.
  static std::unique_ptr<LogFile> Open(const std::filesystem::path& folder);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  explicit LogFile(std::filesystem::path path);
  bool OpenFresh();
  void Rotate();
  void Append(Level level, std::string_view line);

  std::filesystem::path path_;
  std::mutex mutex_;  // lines may come from a loader thread
  std::FILE* file_ = nullptr;
  long size_ = 0;
  int handler_ = 0;
};

}  // namespace tb::log
