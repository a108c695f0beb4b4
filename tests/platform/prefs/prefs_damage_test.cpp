// SPDX-License-Identifier: MIT
// A damaged or unreadable file is moved aside, bytes intact, with one warning, and a fresh store
// takes its place.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_recovery.h"
#include "prefs_test_support.h"

namespace tb {
namespace {

using test::FilesStartingWith;
using test::ReadBytes;
using test::TempDir;
using test::Warnings;
using test::WriteBytes;

// Only the fixed start of the name is matched, since the rest carries the time of the move. A WAL
// moved along with the file starts the same way, so counts made with this prefix include it.
constexpr const char* kAside = "prefs.sqlite3.damaged-";

// A real store with enough keys to fill several pages, closed (so all of it is in the main file).
std::string GoodStoreBytes() {
  TempDir dir;
  const auto file = dir.path() / "prefs.sqlite3";
  {
    auto store = PrefsStore::Open(file);
    for (int i = 0; i < 400; ++i) store->SetInt("a fairly long key, so that pages fill up " + std::to_string(i), i);
  }
  return ReadBytes(file);
}

// Gives the bytes of a valid SQLite file whose `prefs` table has the columns `name` and `data`.
// SQLite itself can open it, so this case reaches the store's check of the table's shape, not of
// the file format.
std::string ForeignTableBytes() {
  TempDir dir;
  const auto file = dir.path() / "other.sqlite3";
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return ReadBytes(file);
}

struct DamageCase {
  const char* name;
  std::string bytes;
  std::string walBytes;  // a WAL left beside the file, or empty
};

std::vector<DamageCase> DamageCases() {
  std::string garbage;
  // A fixed pattern, so a failure repeats exactly: the first bytes are 0, 138 and 25, since 7919 %
  // 251 is 138 and 2 * 7919 % 251 is 25.
  for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 7919) % 251);
  // An SQLite header is 100 bytes long, so the 60-byte cut below ends inside it, while half of
  // this many-page file keeps a whole header and loses later pages.
  const std::string good = GoodStoreBytes();
  return {
      {"garbage bytes", garbage, ""},
      {"text file", "Stage1ClearKEY=1\n", ""},
      {"truncated to half", good.substr(0, good.size() / 2), ""},
      {"truncated inside the header", good.substr(0, 60), ""},
      {"a prefs table of another shape", ForeignTableBytes(), ""},
      {"garbage with a WAL beside it", garbage, "not a log either"},
  };
}

TEST(PrefsDamage, DamagedFileIsMovedAsideAndAFreshStoreUsed) {
  for (const DamageCase& c : DamageCases()) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    WriteBytes(file, c.bytes);
    if (!c.walBytes.empty()) WriteBytes(dir.path() / "prefs.sqlite3-wal", c.walBytes);

    // Declared outside the block so that it also hears the second opening; the last check of the
    // loop relies on that.
    Warnings capture;
    {
      auto store = PrefsStore::Open(file);
      ASSERT_EQ(capture.lines.size(), 1u);
      EXPECT_NE(capture.lines[0].find("damaged"), std::string::npos) << capture.lines[0];
      EXPECT_TRUE(store->Persistent());
      EXPECT_TRUE(store->All().empty());
      EXPECT_TRUE(store->SetInt("Stage1ClearKEY", 1));
    }
    std::vector<std::filesystem::path> aside;
    for (const auto& found : FilesStartingWith(dir.path(), kAside)) {
      // In the WAL case two files match the prefix. Leaving out the `-wal` one makes the count
      // below mean one moved database in each case.
      if (!found.string().ends_with("-wal")) aside.push_back(found);
    }
    ASSERT_EQ(aside.size(), 1u);
    // Compared inside EXPECT_TRUE, as EXPECT_EQ would print thousands of raw bytes on a failure.
    EXPECT_TRUE(ReadBytes(aside[0]) == c.bytes) << "the moved file changed";
    if (!c.walBytes.empty()) {
      // The moved WAL must bear the moved database's full name plus `-wal`, because SQLite finds a
      // log by that name.
      EXPECT_TRUE(ReadBytes(aside[0].string() + "-wal") == c.walBytes) << "the moved WAL changed";
    }

    auto reopened = PrefsStore::Open(file);
    EXPECT_EQ(reopened->Find("Stage1ClearKEY"), 1);
    EXPECT_EQ(capture.lines.size(), 1u);
  }
}

TEST(PrefsDamage, UnreadableFileIsMovedAside) {
  TempDir dir;
  const auto file = dir.path() / "prefs.sqlite3";
  // The temporary store is destroyed at the end of this statement, so the file is closed before
  // its permissions go.
  PrefsStore::Open(file)->SetInt("Stage1ClearKEY", 1);
  ASSERT_EQ(chmod(file.c_str(), 0), 0);
  // Root reads any file: the child gives up root, and the folder becomes the child's to write.
  if (geteuid() == 0) {
    // Renaming a file needs write permission on its folder, not on the file, so the child can move
    // aside a file it cannot read.
    ASSERT_EQ(chown(dir.path().c_str(), 65534, 65534), 0);
  }
  test::OpenToOthers(dir.path());

  const int code = test::RunInChild(
      [&] {
        Warnings capture;
        auto store = PrefsStore::Open(file);
        EXPECT_EQ(capture.lines.size(), 1u);
        // ASSERT macros return void and cannot be used in a lambda that returns int, so the index
        // is guarded by hand.
        if (!capture.lines.empty()) {
          EXPECT_NE(capture.lines[0].find("cannot be read"), std::string::npos) << capture.lines[0];
        }
        EXPECT_TRUE(store->Persistent());
        EXPECT_TRUE(store->SetInt("Stage2ClearKEY", 1));
        EXPECT_EQ(FilesStartingWith(dir.path(), kAside).size(), 1u);
        return 0;
      },
      /*unprivileged=*/true);
  if (code == test::kCannotDropRoot) GTEST_SKIP() << "cannot switch to an unprivileged user here";
  EXPECT_EQ(code, 0);
}

TEST(PrefsDamage, AsideNameCarriesTheTimeAndNeverOverwrites) {
  TempDir dir;
  const auto file = dir.path() / "prefs.sqlite3";
  const std::time_t when = 1740838953;  // 2025-03-01 14:22:33 UTC
  const auto first = prefs_detail::DamagedName(file, when);
  EXPECT_EQ(first.filename(), "prefs.sqlite3.damaged-20250301T142233Z");
  // The name counts as taken only once a file bears it. The same second then yields the suffix
  // `-2` instead of the first name again.
  WriteBytes(first, "taken");
  EXPECT_EQ(prefs_detail::DamagedName(file, when).filename(), "prefs.sqlite3.damaged-20250301T142233Z-2");
}

}  // namespace
}  // namespace tb
