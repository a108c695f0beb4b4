// SPDX-License-Identifier: MIT
// Private: holds what is printed on stderr while a sound device is probed. With no sound card the
// sound libraries print a dozen lines of their own; the game says it once instead.
#pragma once

#include <unistd.h>

#include <cstdio>

namespace tb {

// Nothing is lost when the probe works: Release(true) writes the held text out.
class StderrCapture {
 public:
  StderrCapture() {
    std::fflush(stderr);
    file_ = std::tmpfile();
    saved_ = file_ ? dup(STDERR_FILENO) : -1;
    if (saved_ >= 0) dup2(fileno(file_), STDERR_FILENO);
  }
  // Puts stderr back; `replay` writes what was held.
  void Release(bool replay) {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
    if (replay) {
      std::rewind(file_);
      char buffer[512];
      size_t n;
      while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) std::fwrite(buffer, 1, n, stderr);
    }
  }
  ~StderrCapture() {
    Release(true);
    if (file_) std::fclose(file_);
  }

 private:
  std::FILE* file_ = nullptr;
  int saved_ = -1;
};

}  // namespace tb
