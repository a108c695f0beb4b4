// SPDX-License-Identifier: MIT
// Small helpers of the reliability tests: starting the game as a child process and reading what
// it wrote (a scratch folder and the warning collector come from tests/support).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "log_warnings.h"
#include "temp_dir.h"

namespace tb::test {

// How the game is started by RunGame.
struct GameRun {
  std::string executable = TILTBALL_EXE;
  std::vector<std::string> args;
  std::vector<std::string> set;    // "NAME=value" added to the environment
  std::vector<std::string> unset;  // names taken out of it
  bool unprivileged = false;       // as the user "nobody", so that file permissions apply to root too
  long fileSizeLimit = -1;         // bytes any file may grow to (a full disk, as the process sees it)
};

struct GameResult {
  int exitCode = -1;  // 128 + signal when killed
  std::string out;
  std::string err;
};

// Runs the tiltball executable and waits for it.
GameResult RunGame(const GameRun& run);

// Makes `dir` and the folders above it up to the temp folder enterable by any user.
void OpenToOthers(const std::filesystem::path& dir);

// How many lines of `output` contain `text`.
int CountLines(const std::string& output, const std::string& text);

}  // namespace tb::test
