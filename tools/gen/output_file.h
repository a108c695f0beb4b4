// SPDX-License-Identifier: MIT
// Writing a generated file so that it appears whole or not at all: the generator writes a
// temporary file beside it and renames it into place once complete. A build step that fails
// half-way therefore never leaves a fresh-looking partial file that a later build would take
// as up to date.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace tb::gen {

class OutputFile {
 public:
  explicit OutputFile(std::filesystem::path path) : path_(std::move(path)), temporary_(path_.string() + ".part") {
    std::error_code ignored;
    std::filesystem::create_directories(path_.parent_path(), ignored);
  }
  ~OutputFile() {
    std::error_code ignored;
    if (!committed_) std::filesystem::remove(temporary_, ignored);
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Where to write.
  const std::filesystem::path& Temporary() const { return temporary_; }
  // Moves the finished file into place; false with `error` set if that fails.
  bool Commit(std::string& error) {
    std::error_code code;
    std::filesystem::rename(temporary_, path_, code);
    if (code) {
      error = path_.string() + ": cannot move into place: " + code.message();
      return false;
    }
    committed_ = true;
    return true;
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path temporary_;
  bool committed_ = false;
};

}  // namespace tb::gen
