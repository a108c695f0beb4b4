// SPDX-License-Identifier: MIT
// Every write that returned is on disk, even when the process is killed right after.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/prefs/prefs.h"
#include "prefs_test_support.h"

namespace tb {
namespace {

TEST(PrefsDurability, WritesSurviveTheWritingProcessBeingKilled) {
  test::TempDir dir;
  const auto file = dir.path() / "prefs.sqlite3";
  constexpr int kWrites = 50;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::fflush(nullptr);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto store = PrefsStore::Open(file);
    bool all = true;
    for (int i = 0; i < kWrites; ++i) all = store->SetInt("Stage" + std::to_string(i) + "ClearKEY", i) && all;
    const char done = all ? 'y' : 'n';
    [[maybe_unused]] auto written = write(fds[1], &done, 1);
    for (;;) pause();  // killed here, the store still open
  }
  close(fds[1]);
  char done = 0;
  ASSERT_EQ(read(fds[0], &done, 1), 1);
  close(fds[0]);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(done, 'y');
  // The commits are still in the log, not yet copied into the main file: reopening must replay it.
  ASSERT_GT(std::filesystem::file_size(file.string() + "-wal"), 0u);

  test::Warnings capture;
  auto store = PrefsStore::Open(file);
  EXPECT_TRUE(capture.lines.empty());
  for (int i = 0; i < kWrites; ++i) EXPECT_EQ(store->Find("Stage" + std::to_string(i) + "ClearKEY"), i) << i;
}

}  // namespace
}  // namespace tb
