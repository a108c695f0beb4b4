// SPDX-License-Identifier: MIT
#include "run_tool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace tb::test {

// Runs the executable in a forked child with stdout and stderr sharing one pipe, and reads until
// that pipe closes before collecting the exit code. Death by a signal leaves -1, and a failed exec
// gives 127.
ToolResult RunTool(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
  int pipeFds[2];
  ToolResult result;
  if (pipe(pipeFds) != 0) return result;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], 1);
    dup2(pipeFds[1], 2);
    close(pipeFds[0]);
    close(pipeFds[1]);
    // This runs in the child, so the test's own environment stays unchanged.
    for (const auto& entry : environment) putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(TILTBALL_EXE));
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(TILTBALL_EXE, argv.data());
    _exit(127);
  }
  // Without this the read loop would never see end of file.
  close(pipeFds[1]);
  std::array<char, 4096> buffer;
  ssize_t n;
  while ((n = read(pipeFds[0], buffer.data(), buffer.size())) > 0) result.output.append(buffer.data(), n);
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::vector<std::string> ReadLines(const std::string& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  // A final newline adds no empty line, and a file that cannot be opened gives no lines.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace tb::test
