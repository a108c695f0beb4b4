// SPDX-License-Identifier: MIT
#include "prefs_test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"

namespace tb::test {

// Lets a preferences test play a second SQLite writer, swap file contents on disk, and run a body
// in a forked process whose exit code carries the verdict. The writer takes its lock on
// construction and holds it until it is released or destroyed. When the child gives up root, the
// folders it uses must be opened to others beforehand.
OtherWriter::OtherWriter(const std::filesystem::path& file) {
  sqlite3_open(file.c_str(), &db_);
  EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
}

void OtherWriter::Release() {
  // A second call does nothing, so a test can release early and the destructor can still call
  // this.
  if (!db_) return;
  sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db_);
  db_ = nullptr;
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& dir, const std::string& prefix) {
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  }
  return found;
}

int RunInChild(const std::function<int()>& body, bool unprivileged) {
  // Empties the stdio buffers before the fork; otherwise the child would inherit pending text and
  // print it again.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    constexpr uid_t kNobody = 65534;
    // The group goes first: once the user is no longer root, setgid would be refused.
    if (unprivileged && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(kCannotDropRoot);
    const int code = body();
    std::fflush(nullptr);
    // A nonzero code from the body wins; a zero still becomes 1 if an expectation failed.
    _exit(code != 0 ? code : ::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void OpenToOthers(const std::filesystem::path& dir) {
  const std::filesystem::path top = std::filesystem::temp_directory_path();
  for (std::filesystem::path at = dir; !at.empty() && at != top && at != at.root_path(); at = at.parent_path()) {
    struct stat info {};
    if (stat(at.c_str(), &info) == 0) chmod(at.c_str(), info.st_mode | S_IXOTH | S_IROTH);
  }
}

}  // namespace tb::test
