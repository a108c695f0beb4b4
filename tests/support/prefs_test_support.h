// SPDX-License-Identifier: MIT
// Helpers shared by the preferences tests: files read and written whole, and running a piece of a
// test in a child process (killed, limited, or without root's rights). Their folders are TempDirs,
// their warnings collected by Warnings (both included here).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "log_warnings.h"
#include "temp_dir.h"

struct sqlite3;

namespace tb::test {

// Another connection to the file holding its write lock, as `sqlite3 prefs.sqlite3` inside
// "BEGIN IMMEDIATE" would. SQLite's locks work between connections of one process as between
// processes.
class OtherWriter {
 public:
  explicit OtherWriter(const std::filesystem::path& file);
  ~OtherWriter() { Release(); }
  void Release();

 private:
  sqlite3* db_ = nullptr;
};

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

// Files in `dir` whose name starts with `prefix`.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& dir, const std::string& prefix);

// Exit code of a child that could not drop root's rights: the caller skips its test.
constexpr int kCannotDropRoot = 77;

// Runs `body` in a forked child and returns its exit code (or 128 + signal). With
// `unprivileged`, a child running as root first becomes the user "nobody", so that file
// permissions apply to it. In the child, gtest expectations print as usual and `body` returns
// nonzero (or any expectation failed) to fail.
int RunInChild(const std::function<int()>& body, bool unprivileged = false);

// Makes `dir` and the folders above it up to the temp folder enterable by another user.
void OpenToOthers(const std::filesystem::path& dir);

}  // namespace tb::test
