// SPDX-License-Identifier: MIT
#include "reliability_support.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>

#include <cstdlib>
#include <sstream>

#include "platform/core/log.h"

namespace tb::test {

// Starts the game in a forked child with its own environment, file size limit and user, gathers
// stdout and stderr separately until both close, then reaps it. The argument and environment
// arrays are built before the fork, leaving the child only to apply its limits and exec. The other
// two helpers open folders for an unprivileged run and search the captured text.
GameResult RunGame(const GameRun& run) {
  GameResult result;
  int out[2], err[2];
  // Close-on-exec keeps these pipe ends out of the game; the copies dup2 makes on 1 and 2 do not
  // carry the flag.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return result;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool drop = false;
    for (const auto& u : run.unset) drop = drop || u == name;
    // Names given in `set` replace inherited ones: with HOME=/a inherited and HOME=/b set, only
    // HOME=/b is passed on.
    for (const auto& s : run.set) drop = drop || s.substr(0, s.find('=')) == name;
    if (!drop) env.push_back(entry);
  }
  env.insert(env.end(), run.set.begin(), run.set.end());
  std::vector<char*> argv{const_cast<char*>(run.executable.c_str())};
  for (const auto& a : run.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return result;
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    if (run.fileSizeLimit >= 0) {
      std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG, as on a full disk
      const rlimit limit{static_cast<rlim_t>(run.fileSizeLimit), static_cast<rlim_t>(run.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    constexpr uid_t kNobody = 65534;
    if (run.unprivileged && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(126);
    execve(run.executable.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  // While the parent holds a write end, the matching read never reports end of file.
  close(out[1]);
  close(err[1]);
  std::array<pollfd, 2> fds{{{out[0], POLLIN, 0}, {err[0], POLLIN, 0}}};
  std::array<std::string*, 2> sinks{&result.out, &result.err};
  int open = 2;
  std::array<char, 4096> buffer;
  while (open > 0 && poll(fds.data(), fds.size(), -1) > 0) {
    for (size_t i = 0; i < fds.size(); ++i) {
      // A hangup is still read, since text may remain in the pipe. Finished entries have fd -1,
      // which poll ignores.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      const ssize_t n = read(fds[i].fd, buffer.data(), buffer.size());
      if (n > 0) {
        sinks[i]->append(buffer.data(), static_cast<size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

void OpenToOthers(const std::filesystem::path& dir) {
  const std::filesystem::path top = std::filesystem::temp_directory_path();
  // For /tmp/a/b this opens b, then a, and stops at /tmp; a mode of 0700 becomes 0705.
  for (std::filesystem::path at = dir; !at.empty() && at != top && at != at.root_path(); at = at.parent_path()) {
    struct stat info {};
    if (stat(at.c_str(), &info) == 0) chmod(at.c_str(), info.st_mode | S_IXOTH | S_IROTH);
  }
}

int CountLines(const std::string& output, const std::string& text) {
  std::istringstream in(output);
  int count = 0;
  // A line counts once, however often the text occurs in it.
  for (std::string line; std::getline(in, line);) count += line.find(text) != std::string::npos;
  return count;
}

}  // namespace tb::test
