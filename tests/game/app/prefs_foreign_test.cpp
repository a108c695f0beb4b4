// SPDX-License-Identifier: MIT
// Files that are intact but not quite the store this build writes: a table of another shape, a
// store of a newer version, values beyond 32 bits, a file the player may read but not write.
// Each keeps every value it holds; only a file that cannot be read at all is set aside.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "app/desktop_settings/desktop_settings.h"
#include "platform/prefs/prefs.h"
#include "platform/runtime/play_settings.h"
#include "prefs_test_support.h"

namespace tb {
namespace {

using test::FilesStartingWith;
using test::TempDir;
using test::Warnings;
using Entries = std::vector<std::pair<std::string, std::int64_t>>;

void Sql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
}

// The number of tables of that name in the file.
int Tables(const std::filesystem::path& file, const std::string& name) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = ?1", -1, &stmt, nullptr);
  sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  const int count = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return count;
}

TEST(PrefsForeign, ATableOfAnotherShapeIsMigratedKeepingEveryRow) {
  struct Case {
    const char* name;
    const char* sql;
    Entries kept;
    bool leftOver;  // rows that are not whole numbers stay in a table of their own
  } cases[] = {
      {"no primary key, a key twice (the later row wins)",
       "CREATE TABLE prefs (key TEXT, value INTEGER);"
       "INSERT INTO prefs VALUES ('Stage1ClearKEY', 1), ('BGMMute', 1), ('Stage1ClearKEY', 2);",
       {{"BGMMute", 1}, {"Stage1ClearKEY", 2}},
       false},
      {"not strict, numbers kept as text and reals",
       "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
       "INSERT INTO prefs VALUES ('SEMute', '1'), ('MasterVolume', 40.0), ('Note', 'hello'), ('Half', 0.5);",
       {{"MasterVolume", 40}, {"SEMute", 1}},
       true},
      {"an extra column",
       "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL, note TEXT);"
       "INSERT INTO prefs VALUES ('Stage2ClearKEY', 1, 'by hand');",
       {{"Stage2ClearKEY", 1}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    Sql(file, c.sql);
    Warnings capture;
    {
      auto store = PrefsStore::Open(file);
      EXPECT_TRUE(store->Persistent());
      EXPECT_EQ(store->All(), c.kept);
      EXPECT_TRUE(store->SetInt("Stage9ClearKEY", 1));
    }
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_NE(capture.lines[0].find("another shape"), std::string::npos) << capture.lines[0];
    EXPECT_TRUE(FilesStartingWith(dir.path(), "prefs.sqlite3.damaged").empty());
    Entries after = c.kept;
    after.emplace_back("Stage9ClearKEY", 1);
    EXPECT_EQ(PrefsStore::Open(file)->All(), after);
    EXPECT_EQ(capture.lines.size(), 1u) << "migrated once";
    EXPECT_EQ(Tables(file, "prefs_unmigrated"), c.leftOver ? 1 : 0);
  }
}

TEST(PrefsForeign, AStoreOfANewerVersionIsReadButNeverWritten) {
  TempDir dir;
  const auto file = dir.path() / "prefs.sqlite3";
  PrefsStore::Open(file)->SetInt("Stage1ClearKEY", 1);
  Sql(file, "PRAGMA user_version = 7");
  const std::string before = test::ReadBytes(file);

  Warnings capture;
  auto store = PrefsStore::Open(file);
  EXPECT_FALSE(store->Persistent());
  EXPECT_EQ(store->GetInt("Stage1ClearKEY", 0), 1);
  EXPECT_FALSE(store->SetInt("Stage2ClearKEY", 1));
  EXPECT_EQ(store->GetInt("Stage2ClearKEY", 0), 1);
  ASSERT_EQ(capture.lines.size(), 1u);
  EXPECT_NE(capture.lines[0].find("cannot save progress"), std::string::npos) << capture.lines[0];
  EXPECT_NE(capture.lines[0].find("newer version of Tiltball (store format 7; this one writes 1)"), std::string::npos)
      << capture.lines[0];
  store.reset();
  EXPECT_EQ(test::ReadBytes(file), before);
  EXPECT_TRUE(FilesStartingWith(dir.path(), "prefs.sqlite3.damaged").empty());
}

// The file keeps 64 bits: nothing wraps into range. Settings are clamped with their warning,
// other keys read as the nearest int (a huge clear flag stays a clear flag).
TEST(PrefsForeign, ValuesBeyond32BitsAreReadAsTheyAreAndTreatedAsOutOfRange) {
  TempDir dir;
  const auto file = dir.path() / "prefs.sqlite3";
  PrefsStore::Open(file);
  Sql(file,
      "INSERT INTO prefs VALUES ('MasterVolume', -4294967246), ('Stage1ClearKEY', 4294967296),"
      " ('Huge', 9223372036854775807), ('Rumble', 4294967346)");
  Warnings capture;
  auto store = PrefsStore::Open(file);
  EXPECT_EQ(store->Find("MasterVolume"), -4294967246);
  EXPECT_EQ(desktop_settings::Read(*store).masterVolume, 0);
  EXPECT_EQ(play_settings::Read(*store).rumble, 100);  // 4294967346 once wrapped to 50
  EXPECT_EQ(store->GetInt("Stage1ClearKEY", 0), INT_MAX);
  EXPECT_EQ(store->GetInt("Stage1ClearKEY", 0), INT_MAX);
  EXPECT_EQ(store->GetInt("Huge", 0), INT_MAX);
  using Lines = std::vector<std::string>;
  EXPECT_EQ(capture.lines,
            (Lines{"setting \"MasterVolume\" is -4294967246, outside 0..100; using 0",
                   "setting \"Rumble\" is 4294967346, outside 0..100; using 100",
                   "preference \"Stage1ClearKEY\" is 4294967296, outside -2147483648..2147483647; using 2147483647",
                   "preference \"Huge\" is 9223372036854775807, outside -2147483648..2147483647; using 2147483647"}));
}

// A store the player may read but not write (left behind owned by root in the player's own
// folder): played from with the "cannot save" warning, not set aside as unreadable.
TEST(PrefsForeign, AReadableFileThatCannotBeWrittenIsPlayedFrom) {
  TempDir dir;
  const auto file = dir.path() / "prefs.sqlite3";
  PrefsStore::Open(file)->SetInt("Stage1ClearKEY", 1);
  ASSERT_EQ(chmod(file.c_str(), 0644), 0);
  if (geteuid() == 0) {
    ASSERT_EQ(chown(dir.path().c_str(), 65534, 65534), 0);  // the folder is the player's
  }
  test::OpenToOthers(dir.path());
  const int code = test::RunInChild(
      [&] {
        Warnings capture;
        auto store = PrefsStore::Open(file);
        EXPECT_FALSE(store->Persistent());
        EXPECT_EQ(store->GetInt("Stage1ClearKEY", 0), 1);
        EXPECT_FALSE(store->SetInt("Stage2ClearKEY", 1));
        EXPECT_EQ(store->GetInt("Stage2ClearKEY", 0), 1);
        EXPECT_EQ(capture.lines.size(), 1u);
        if (!capture.lines.empty()) {
          EXPECT_EQ(capture.lines[0].rfind("cannot save progress", 0), 0u) << capture.lines[0];
          EXPECT_EQ(capture.lines[0].find("cannot be read"), std::string::npos) << capture.lines[0];
        }
        EXPECT_TRUE(FilesStartingWith(dir.path(), "prefs.sqlite3.damaged").empty());
        return 0;
      },
      /*unprivileged=*/true);
  if (code == test::kCannotDropRoot) GTEST_SKIP() << "cannot switch to an unprivileged user here";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(PrefsStore::Open(file)->GetInt("Stage1ClearKEY", 0), 1);
}

}  // namespace
}  // namespace tb
