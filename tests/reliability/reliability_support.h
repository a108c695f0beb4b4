// Small helpers of the reliability tests: a scratch folder and the engine warnings of a stretch
// of a test.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tb::test {

// A fresh folder under the temp folder, removed with all it holds (write bits restored first).
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Collects engine warnings while alive and keeps them off stderr.
class Warnings {
 public:
  Warnings();
  ~Warnings();
  Warnings(const Warnings&) = delete;
  Warnings& operator=(const Warnings&) = delete;
  const std::vector<std::string>& Lines() const { return lines_; }
  // How many lines contain `text`.
  int Count(const std::string& text) const;

 private:
  int handler_ = 0;
  std::vector<std::string> lines_;
};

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
