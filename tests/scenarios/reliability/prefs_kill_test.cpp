// SPDX-License-Identifier: MIT
// The game killed at any moment while it saves: a writer process records stage clears and
// settings, one committed write after another, and is killed with SIGKILL at a random moment,
// 200 times over. Afterwards the store opens without a warning and holds every write that had
// returned before the kill.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "reliability_support.h"

namespace tb {
namespace {

// What the game saves: clear flags of every stage and the desktop settings.
std::vector<std::string> SavedKeys() {
  std::vector<std::string> keys;
  for (int stage = 1; stage <= 25; ++stage) keys.push_back("Stage" + std::to_string(stage) + "ClearKEY");
  for (const char* setting : {"MasterVolume", "BGMVolume", "SEVolume", "Fullscreen", "Quality"})
    keys.push_back(setting);
  return keys;
}

// Child: writes keys[n % size] = first + n for n = 0, 1, ... and reports each n on `report` once
// SetInt has returned true. Never returns; the parent kills it.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, const std::vector<std::string>& keys, int first,
                                   int report) {
  log::SetEchoToStderr(false);
  auto store = PrefsStore::Open(file);
  for (int n = 0;; ++n) {
    const bool saved = store->SetInt(keys[n % keys.size()], first + n);
    const int reported = saved ? n : -1;
    if (write(report, &reported, sizeof reported) != sizeof reported) _exit(3);
    if (!saved) _exit(4);  // a refused write ends the child: the parent sees the -1
  }
}

TEST(PrefsKill, EveryReturnedWriteSurvivesTwoHundredKills) {
  const std::vector<std::string> keys = SavedKeys();
  test::TempDir dir;
  const std::filesystem::path file = dir.path() / "prefs.sqlite3";
  std::mt19937 random(20240611);
  std::map<std::string, int> returned;  // the highest value each key was seen saved with
  int killsDuringWrites = 0;

  for (int round = 0; round < 200; ++round) {
    if (round % 25 == 0) {
      // A fresh store now and then, so that kills also land while the file is being created.
      std::error_code ec;
      for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix, ec);
      returned.clear();
    }
    const int first = round * 100000;
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      WriteUntilKilled(file, keys, first, fds[1]);
    }
    close(fds[1]);
    int n = 0, last = -1;
    auto take = [&] {
      if (n < 0) return false;  // a refused write
      last = n;
      returned[keys[n % keys.size()]] = first + n;
      return true;
    };
    // Even rounds: anywhere from the start, often while the store is being opened. Odd rounds:
    // once writing is under way, anywhere in the next few hundred writes.
    const bool whileWriting = round % 2 == 1;
    if (whileWriting) {
      ASSERT_TRUE(read(fds[0], &n, sizeof n) == sizeof n && take()) << "round " << round;
    }
    usleep(std::uniform_int_distribution<useconds_t>(0, whileWriting ? 10000 : 3000)(random));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer stopped by itself, status " << status;
    while (read(fds[0], &n, sizeof n) == sizeof n) ASSERT_TRUE(take()) << "round " << round << ": a write was refused";
    close(fds[0]);
    if (last >= 0) ++killsDuringWrites;

    test::Warnings warnings;
    auto store = PrefsStore::Open(file);
    ASSERT_TRUE(store->Persistent()) << "round " << round;
    ASSERT_TRUE(warnings.lines.empty()) << "round " << round << ": " << warnings.lines.front();
    for (const auto& [key, value] : returned) {
      const auto stored = store->Find(key);
      ASSERT_TRUE(stored.has_value()) << "round " << round << ": " << key << " is gone";
      // The write in flight at the kill may have landed too: never less than what returned,
      // never more than the next one.
      EXPECT_GE(*stored, value) << "round " << round << ": " << key;
      EXPECT_LE(*stored, first + last + 1) << "round " << round << ": " << key;
    }
  }
  EXPECT_GE(killsDuringWrites, 100);  // the odd rounds at least
}

}  // namespace
}  // namespace tb
