// SPDX-License-Identifier: MIT
#include "board_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace tb::test {

// Launches the service executable as a child process and learns its port from the first line it
// prints. Start reads that line through a pipe while stderr goes to the log file. It must succeed
// before Client has a port to connect to. Log rereads the file on each call, and the destructor
// terminates the child and waits for it, so no zombie is left.
bool BoardProcess::Start(const std::vector<std::string>& args, const std::filesystem::path& logFile,
                         std::string* error) {
  logFile_ = logFile;
  int out[2];
  if (pipe(out) != 0) return false;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    if (FILE* log = std::fopen(logFile.c_str(), "w")) dup2(fileno(log), STDERR_FILENO);
    close(out[0]);
    std::vector<char*> argv;
    argv.push_back(exe_.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(exe_.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the test process.
    _exit(127);
  }
  // With the parent's write end closed, read reports end of file if the child dies before printing
  // a newline.
  close(out[1]);
  // The service prints "tiltball-board: listening on HOST:PORT" once it is bound.
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  const size_t colon = line.rfind(':');
  if (line.find("listening on") == std::string::npos || colon == std::string::npos) {
    if (error) *error = "the service did not start: " + line + "\n" + Log();
    return false;
  }
  port_ = std::stoi(line.substr(colon + 1));
  return true;
}

BoardProcess::~BoardProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

httplib::Client BoardProcess::Client() const {
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(30, 0);
  return client;
}

std::string BoardProcess::Log() const {
  std::ifstream in(logFile_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace tb::test
