// SPDX-License-Identifier: MIT
// When the disk refuses to take the file, the game plays on with values in memory and one
// warning, and never reports a value as saved when it was not.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <sstream>

#include "app/prefs_command.h"
#include "platform/prefs/prefs.h"
#include "prefs_test_support.h"

namespace tb {
namespace {

using test::TempDir;
using test::Warnings;

TEST(PrefsDisk, ReadOnlyDirectoryKeepsValuesInMemory) {
  TempDir dir;
  const auto existing = dir.path() / "existing";
  PrefsStore::Open(PrefsFile(existing))->SetInt("Stage1ClearKEY", 1);
  const std::string before = test::ReadBytes(PrefsFile(existing));

  struct Case {
    const char* name;
    std::filesystem::path dataDir;
    int stage1;  // what the store reads before anything is written
  } cases[] = {
      {"a store in a read-only folder", existing, 1},
      {"a data folder that cannot be created", dir.path() / "existing" / "inner", 0},
  };
  ASSERT_EQ(chmod(existing.c_str(), 0555), 0);
  test::OpenToOthers(existing);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int code = test::RunInChild(
        [&] {
          Warnings capture;
          auto store = PrefsStore::Open(PrefsFile(c.dataDir));
          EXPECT_FALSE(store->Persistent());
          EXPECT_EQ(store->GetInt("Stage1ClearKEY", 0), c.stage1);
          EXPECT_FALSE(store->SetInt("Stage2ClearKEY", 1));  // not saved, and says so
          EXPECT_EQ(store->GetInt("Stage2ClearKEY", 0), 1);  // but the run remembers it
          EXPECT_FALSE(store->SetInt("Stage3ClearKEY", 1));
          EXPECT_EQ(capture.lines.size(), 1u);
          if (!capture.lines.empty()) {
            EXPECT_NE(capture.lines[0].find("cannot save progress"), std::string::npos) << capture.lines[0];
          }

          std::ostringstream out, err;
          EXPECT_EQ(RunPrefsCommand({"set", "SEMute", "1"}, c.dataDir, out, err), 1);
          EXPECT_NE(err.str().find("not saved"), std::string::npos) << err.str();
          return 0;
        },
        /*unprivileged=*/true);
    if (code == test::kCannotDropRoot) GTEST_SKIP() << "cannot switch to an unprivileged user here";
    EXPECT_EQ(code, 0);
  }

  EXPECT_EQ(test::ReadBytes(PrefsFile(existing)), before);
  EXPECT_EQ(std::filesystem::directory_iterator(existing)->path().filename(), "prefs.sqlite3");
}

// A full disk, as the process sees it: a file size limit makes the WAL stop growing mid-run.
TEST(PrefsDisk, FullDiskMidRunKeepsEveryValueAndSaysWhichWereSaved) {
  TempDir dir;
  const auto file = dir.path() / "prefs.sqlite3";
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);

  const int code = test::RunInChild([&] {
    Warnings capture;
    auto store = PrefsStore::Open(file);
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);

    int saved = 0;
    while (saved < 10000 && store->SetInt("key" + std::to_string(saved), saved)) ++saved;
    EXPECT_LT(saved, 10000) << "the limit never bit";
    EXPECT_FALSE(store->Persistent());
    EXPECT_FALSE(store->SetInt("after", 1));
    for (int i = 0; i <= saved; ++i) EXPECT_EQ(store->Find("key" + std::to_string(i)), i) << i;
    EXPECT_EQ(store->Find("after"), 1);
    EXPECT_EQ(capture.lines.size(), 1u);
    if (write(fds[1], &saved, sizeof saved) != sizeof saved) return 3;
    return 0;
  });
  close(fds[1]);
  int saved = -1;
  ASSERT_EQ(read(fds[0], &saved, sizeof saved), static_cast<ssize_t>(sizeof saved));
  close(fds[0]);
  ASSERT_EQ(code, 0);

  Warnings capture;
  auto store = PrefsStore::Open(file);
  EXPECT_TRUE(capture.lines.empty());
  EXPECT_EQ(store->All().size(), static_cast<size_t>(saved));  // every write reported saved, and no other
  for (int i = 0; i < saved; ++i) EXPECT_EQ(store->Find("key" + std::to_string(i)), i) << i;
}

}  // namespace
}  // namespace tb
