// SPDX-License-Identifier: MIT
// Where replays are kept: game windows that share a data folder keep every run, and a write that
// fails says why in the system's words.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "replay/replay_store.h"
#include "replay/replay_text.h"
#include "temp_dir.h"

namespace tb::replay {
namespace {

Replay ClearedRun(const std::string& source, double clearTime) {
  Replay r;
  r.scene = "Stage2";
  r.source = source;
  r.frames.resize(600);
  r.outcome = Outcome::Goal;
  r.clearTime = clearTime;
  return r;
}

std::vector<std::filesystem::path> Files(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) files.push_back(entry.path());
  return files;
}

// Four game windows finishing five runs each at the same moments: twenty recent runs, none
// overwritten, no temporary file left, and a whole best replay.
TEST(ReplayStore, WindowsSharingADataFolderKeepEveryRun) {
  test::TempDir dir;
  const auto folder = dir.path() / "replays";
  constexpr int kWindows = 4, kRuns = 5;
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> children;
  for (int w = 0; w < kWindows; ++w) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(go[1]);
      char start;
      if (read(go[0], &start, 1) != 0) _exit(3);  // everyone starts when the pipe closes
      ReplayStore store(folder, /*recentRuns=*/100);
      for (int r = 0; r < kRuns; ++r) {
        std::string error;
        if (!store.Keep(ClearedRun("window" + std::to_string(w) + "-run" + std::to_string(r), 10.0 + w + r * 0.1),
                        error)) {
          std::fprintf(stderr, "%s\n", error.c_str());
          _exit(1);
        }
      }
      _exit(0);
    }
    children.push_back(pid);
  }
  close(go[0]);
  close(go[1]);
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  std::set<std::string> sources;
  const auto recent = Files(folder / "recent");
  for (const auto& file : recent) {
    Replay kept;
    std::string error;
    ASSERT_TRUE(ReadFile(file, kept, error)) << error;
    sources.insert(kept.source);
  }
  EXPECT_EQ(recent.size(), static_cast<size_t>(kWindows * kRuns));
  EXPECT_EQ(sources.size(), static_cast<size_t>(kWindows * kRuns)) << "a run was overwritten";
  for (const auto& file : Files(folder)) {
    EXPECT_EQ(file.string().find(".part"), std::string::npos) << file;
  }
  Replay best;
  std::string error;
  EXPECT_TRUE(ReadFile(folder / "Stage2.best.replay", best, error)) << error;
}

TEST(ReplayStore, AFailedWriteSaysWhyAndLeavesNothingBehind) {
  test::TempDir dir;
  // The target is a folder with something in it: the rename is refused.
  const auto target = dir.path() / "Stage1.best.replay";
  std::filesystem::create_directories(target / "inside");
  std::string error;
  EXPECT_FALSE(WriteFile(target, ClearedRun("play", 12.0), error));
  EXPECT_NE(error.find("cannot put the replay in place: Is a directory"), std::string::npos) << error;
  EXPECT_EQ(error.find("Success"), std::string::npos) << error;
  EXPECT_EQ(Files(dir.path()).size(), 1u) << "the temporary file is gone";

  // A really full disk (a small tmpfs; root only) is called that.
  const auto disk = dir.path() / "disk";
  std::filesystem::create_directories(disk);
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "cannot mount a small disk here";
  struct Unmount {
    std::filesystem::path at;
    ~Unmount() { umount(at.c_str()); }
  } unmount{disk};
  {
    std::ofstream fill(disk / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (fill.write(block.data(), block.size()) && fill.flush()) {}
  }
  Replay big = ClearedRun("play", 12.0);
  big.frames.resize(20000);
  for (size_t i = 0; i < big.frames.size(); ++i) big.frames[i].accel.x = static_cast<float>(i) / 20000.0f;
  EXPECT_FALSE(WriteFile(disk / "Stage1.best.replay", big, error));
  EXPECT_NE(error.find("the disk is full"), std::string::npos) << error;
  EXPECT_EQ(Files(disk).size(), 1u) << "only the filler";
}

}  // namespace
}  // namespace tb::replay
