// SPDX-License-Identifier: MIT
#include "platform/core/log_file.h"

#include <string>
#include <system_error>

namespace tb::log {

// Appends log lines to a file through a registered handler and rotates the file by size, both on
// opening and before a write. Open registers the handler only once the file is open, and the
// destructor unregisters it before closing. The mutex guards the file and its size while lines
// arrive from several threads.
std::unique_ptr<LogFile> LogFile::Open(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::unique_ptr<LogFile> file(new LogFile(folder / "tiltball.log"));
  if (!file->OpenFresh()) {
    Warning("cannot write the log file " + file->path_.string() + ": the log goes nowhere but the trace");
    return nullptr;
  }
  file->handler_ = AddHandler([raw = file.get()](Level level, std::string_view line) { raw->Append(level, line); });
  return file;
}

LogFile::LogFile(std::filesystem::path path) : path_(std::move(path)) {}

LogFile::~LogFile() {
  // Handler ids start at 1, so 0 means Open failed before registering.
  if (handler_) RemoveHandler(handler_);
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(file_);
}

bool LogFile::OpenFresh() {
  std::error_code ec;
  const auto existing = std::filesystem::file_size(path_, ec);
  if (!ec && existing >= static_cast<std::uintmax_t>(kRotateBytes)) Rotate();
  file_ = std::fopen(path_.c_str(), "ab");
  if (!file_) return false;
  size_ = std::ftell(file_);
  return true;
}

void LogFile::Rotate() {
  std::error_code ec;
  auto numbered = [this](int n) { return std::filesystem::path(path_.string() + "." + std::to_string(n)); };
  std::filesystem::remove(numbered(kKeptFiles), ec);
  // Highest number first: .2 becomes .3, then .1 becomes .2, so no rename overwrites a file still
  // waiting to move. Missing files only set the ignored error code.
  for (int n = kKeptFiles - 1; n >= 1; --n) std::filesystem::rename(numbered(n), numbered(n + 1), ec);
  std::filesystem::rename(path_, numbered(1), ec);
}

void LogFile::Append(Level level, std::string_view line) {
  std::lock_guard lock(mutex_);
  if (!file_) return;
  // Tested before writing, so the last line may carry the file past the limit.
  if (size_ >= kRotateBytes) {
    std::fclose(file_);
    file_ = nullptr;
    Rotate();
    file_ = std::fopen(path_.c_str(), "ab");
    // The file stays null after a failed reopen, so this line and later ones are dropped.
    if (!file_) return;
    size_ = 0;
  }
  constexpr std::string_view kWarning = "warning: ";
  if (level == Level::Warning) size_ += static_cast<long>(std::fwrite(kWarning.data(), 1, kWarning.size(), file_));
  size_ += static_cast<long>(std::fwrite(line.data(), 1, line.size(), file_));
  size_ += static_cast<long>(std::fwrite("\n", 1, 1, file_));
  // A crash should not take the last lines with it; the file stays buffered otherwise.
  if (level == Level::Warning) std::fflush(file_);
}

}  // namespace tb::log
