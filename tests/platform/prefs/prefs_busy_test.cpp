// SPDX-License-Identifier: MIT
// A file that another program is writing (a backup tool, `sqlite3` itself) or that sits on a full
// disk: the writes wait in memory, readable at once, and reach the file once it takes them again.
// Nothing written in between is lost, and the game never gives up on the disk for the whole run.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/prefs/prefs.h"
#include "prefs_test_support.h"

namespace tb {
namespace {

using test::OtherWriter;
using test::TempDir;
using test::Warnings;

int Count(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  for (const auto& line : lines) n += line.find(text) != std::string::npos;
  return n;
}

TEST(PrefsBusy, WritesWaitWhileAnotherProgramWritesAndReachTheFileAfterwards) {
  TempDir dir;
  const auto file = dir.path() / "prefs.sqlite3";
  Warnings capture;
  auto store = PrefsStore::Open(file);
  ASSERT_TRUE(store->SetInt("Stage1ClearKEY", 1));

  OtherWriter other(file);
  EXPECT_FALSE(store->SetInt("Stage2ClearKEY", 1));  // not on disk yet, and says so
  EXPECT_FALSE(store->SetInt("Stage3ClearKEY", 1));
  EXPECT_FALSE(store->SetInt("Stage2ClearKEY", 7));  // the newest value of a key is the one kept
  store->RetryWaitingWrites();
  EXPECT_EQ(store->GetInt("Stage2ClearKEY", 0), 7);
  EXPECT_EQ(store->GetInt("Stage3ClearKEY", 0), 1);
  EXPECT_EQ(store->WaitingWrites(), 2u);
  EXPECT_FALSE(store->Persistent());
  ASSERT_EQ(capture.lines.size(), 1u);
  EXPECT_NE(capture.lines[0].find("another program is writing it"), std::string::npos) << capture.lines[0];
  // A busy file is no reason for the banner: it frees itself.
  EXPECT_EQ(Count(capture.lines, "cannot save progress"), 0);

  other.Release();
  EXPECT_TRUE(store->SaveWaitingWrites(5.0));
  EXPECT_TRUE(store->Persistent());
  EXPECT_TRUE(store->SetInt("Stage4ClearKEY", 1));  // straight to the file again

  auto reopened = PrefsStore::Open(file);
  using Entries = std::vector<std::pair<std::string, std::int64_t>>;
  EXPECT_EQ(reopened->All(),
            (Entries{{"Stage1ClearKEY", 1}, {"Stage2ClearKEY", 7}, {"Stage3ClearKEY", 1}, {"Stage4ClearKEY", 1}}));
}

// In the game, the frame loop gives the waiting writes their tries: once the other program is
// done, the next tries save them without any further write of the game's own.
// The program ends while the file is held: it waits a moment for it before giving up.
TEST(PrefsBusy, WritesThatStillWaitAtExitAreSavedWhenTheFileFreesSoon) {
  TempDir dir;
  const auto file = dir.path() / "prefs.sqlite3";
  Warnings capture;
  auto store = PrefsStore::Open(file);
  OtherWriter other(file);
  EXPECT_FALSE(store->SetInt("Stage6ClearKEY", 1));
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    other.Release();
  });
  store.reset();
  release.join();
  EXPECT_EQ(PrefsStore::Open(file)->Find("Stage6ClearKEY"), 1);
  EXPECT_EQ(Count(capture.lines, "are lost"), 0);
}

// A really full disk (a small tmpfs filled up; root only): the message says so, the values wait,
// and they are saved once there is room again.
TEST(PrefsBusy, AReallyFullDiskIsNamedAndTheValuesAreSavedOnceThereIsRoom) {
  TempDir dir;
  const auto disk = dir.path() / "disk";
  std::filesystem::create_directories(disk);
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=512k") != 0) GTEST_SKIP() << "cannot mount a small disk here";
  struct Unmount {
    std::filesystem::path at;
    ~Unmount() { umount(at.c_str()); }
  } unmount{disk};
  const auto file = disk / "prefs.sqlite3";
  const auto filler = disk / "filler";

  Warnings capture;
  auto store = PrefsStore::Open(file);
  ASSERT_TRUE(store->SetInt("Stage1ClearKEY", 1));
  {
    std::ofstream fill(filler, std::ios::binary);
    const std::string block(4096, 'x');
    while (fill.write(block.data(), block.size()) && fill.flush()) {}
  }
  int saved = 0;
  while (saved < 5000 && store->SetInt("key" + std::to_string(saved), saved)) ++saved;
  ASSERT_LT(saved, 5000) << "the disk never filled";
  EXPECT_FALSE(store->SetInt("after", 1));
  EXPECT_EQ(store->GetInt("after", 0), 1);
  ASSERT_EQ(capture.lines.size(), 1u);
  EXPECT_NE(capture.lines[0].find("the disk is full"), std::string::npos) << capture.lines[0];
  EXPECT_NE(capture.lines[0].find("cannot save progress"), std::string::npos) << "the banner shows";

  std::filesystem::remove(filler);
  EXPECT_TRUE(store->SaveWaitingWrites(1.0));
  store.reset();
  auto reopened = PrefsStore::Open(file);
  for (int i = 0; i < saved; ++i) EXPECT_EQ(reopened->Find("key" + std::to_string(i)), i) << i;
  EXPECT_EQ(reopened->Find("key" + std::to_string(saved)), saved);
  EXPECT_EQ(reopened->Find("after"), 1);
}

}  // namespace
}  // namespace tb
