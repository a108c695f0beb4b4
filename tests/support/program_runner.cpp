// SPDX-License-Identifier: MIT
#include "program_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

namespace tb::test {

// Forks, joins the child's stdout and stderr into one pipe and reads that to its end before
// waiting, so a child that prints more than the pipe holds is not left blocked. A child killed by
// a signal gives -1, and one that could not be executed gives 127.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& set, const std::vector<std::string>& unset) {
  ProgramResult result;
  int fds[2];
  if (pipe(fds) != 0) return result;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    close(fds[0]);
    close(fds[1]);
    // Removal comes before the additions, so a name in both lists ends up with its value from
    // `set`.
    for (const auto& name : unset) unsetenv(name.c_str());
    for (const auto& entry : set) putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(fds[1]);
  std::array<char, 4096> buffer;
  for (ssize_t n; (n = read(fds[0], buffer.data(), buffer.size())) > 0;) result.output.append(buffer.data(), n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace tb::test
