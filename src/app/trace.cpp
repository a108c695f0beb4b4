// SPDX-License-Identifier: MIT
#include "app/trace.h"

#include <cerrno>
#include <cstring>

namespace tb {

bool TraceWriter::Open(const std::filesystem::path& file, std::string* error) {
  if (file.empty()) return true;
  if (file == "-") {
    out_ = stdout;
    return true;
  }
  out_ = std::fopen(file.c_str(), "w");
  if (!out_) {
    if (error) *error = "cannot write the trace " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  ownsFile_ = true;
  return true;
}

TraceWriter::~TraceWriter() {
  if (out_ && ownsFile_)
    std::fclose(out_);
  else if (out_)
    std::fflush(out_);
}

void TraceWriter::Write(const nlohmann::json& line) {
  if (!out_) return;
  // Invalid UTF-8 in a log line is replaced rather than ending the run.
  buffer_ = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  buffer_ += '\n';
  std::fwrite(buffer_.data(), 1, buffer_.size(), out_);
}

}  // namespace tb
