// SPDX-License-Identifier: MIT
// BoardProcess: a tiltball-board service started for one test on 127.0.0.1 (a free port), and
// stopped with it (tests and the board's load benchmark). Its standard error is kept in a file the test may read.
#pragma once

#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tb::test {

class BoardProcess {
 public:
  explicit BoardProcess(std::string exe) : exe_(std::move(exe)) {}
  // False (with `error`) when it did not come up within a few seconds.
  bool Start(const std::vector<std::string>& args, const std::filesystem::path& logFile, std::string* error);
  ~BoardProcess();
  int Port() const { return port_; }
  httplib::Client Client() const;
  std::string Log() const;

 private:
  std::string exe_;
  int pid_ = -1;
  int port_ = 0;
  std::filesystem::path logFile_;
};

}  // namespace tb::test
