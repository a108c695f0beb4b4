// SPDX-License-Identifier: MIT
// The store keeps ints by key across a reopen, treats keys as data, and finds its file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/prefs/prefs.h"
#include "prefs_test_support.h"

namespace tb {
namespace {

using test::TempDir;
using test::Warnings;

// The inner block closes the first store, so the checks after it read what the file holds and not
// what the first store had in memory.
TEST(PrefsStore, ValuesSurviveReopeningTheFile) {
  TempDir dir;
  const auto file = dir.path() / "prefs.sqlite3";
  Warnings capture;
  {
    auto store = PrefsStore::Open(file);
    ASSERT_TRUE(store->Persistent());
    EXPECT_EQ(store->GetInt("Stage1ClearKEY", 0), 0);
    EXPECT_TRUE(store->SetInt("Stage1ClearKEY", 1));
    EXPECT_TRUE(store->SetInt("BGMMute", 1));
    EXPECT_TRUE(store->SetInt("BGMMute", 0));
    // Written as a subtraction because 2147483648 does not fit an int; the result is the smallest
    // int, the edge of the range SetInt takes.
    EXPECT_TRUE(store->SetInt("Lowest", -2147483647 - 1));
    EXPECT_TRUE(store->SetInt("Gone", 5));
    EXPECT_TRUE(store->Remove("Gone"));
    // Remove reports whether the key was there, so the second call for the same key returns false.
    EXPECT_FALSE(store->Remove("Gone"));
  }
  auto store = PrefsStore::Open(file);
  EXPECT_TRUE(store->Persistent());
  EXPECT_EQ(store->GetInt("Stage1ClearKEY", 0), 1);
  // The default differs from the stored 0, which tells a saved zero from a missing key.
  EXPECT_EQ(store->GetInt("BGMMute", 7), 0);
  EXPECT_EQ(store->GetInt("Stage2ClearKEY", 42), 42);
  EXPECT_EQ(store->Find("Gone"), std::nullopt);
  using Entries = std::vector<std::pair<std::string, std::int64_t>>;
  // The entries are expected in key order, not in the order of writing: Stage1ClearKEY was written
  // first and comes last.
  EXPECT_EQ(store->All(), (Entries{{"BGMMute", 0}, {"Lowest", -2147483647 - 1}, {"Stage1ClearKEY", 1}}));
  EXPECT_TRUE(capture.lines.empty());
}

TEST(PrefsStore, KeysAreDataEvenWhenTheyLookLikeSql) {
  const std::string keys[] = {
      "it's",
      "say \"hi\"",
      "'; DROP TABLE prefs; --",
      "Robert'); DELETE FROM prefs WHERE ('1'='1",
      "?1",
      "%_*",
      std::string("nul\0inside", 10),
      std::string("nul"),  // must stay apart from the key above
      "ステージ1",
      "",
  };
  TempDir dir;
  const auto file = dir.path() / "prefs.sqlite3";
  {
    auto store = PrefsStore::Open(file);
    // Each key gets its own number, so two keys merged into one, such as the pair that differs
    // only after the NUL byte, would show up as a wrong value and a short All().
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) ASSERT_TRUE(store->SetInt(keys[i], 100 + i)) << i;
  }
  auto store = PrefsStore::Open(file);
  for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) EXPECT_EQ(store->Find(keys[i]), 100 + i) << i;
  EXPECT_EQ(store->All().size(), std::size(keys));
}

TEST(PrefsStore, CreatesItsDataDirectory) {
  TempDir dir;
  // None of the three nested folders exists yet, so creating just the last one would not be
  // enough.
  const auto file = PrefsFile(dir.path() / "not" / "there" / "yet");
  auto store = PrefsStore::Open(file);
  EXPECT_TRUE(store->Persistent());
  EXPECT_TRUE(store->SetInt("SEMute", 1));
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST(PrefsStore, InMemoryStoreKeepsValuesWithoutAFile) {
  auto store = PrefsStore::InMemory();
  EXPECT_FALSE(store->Persistent());
  // True here means that the store took the value, not that it is on disk; Persistent() is what
  // tells the two apart.
  EXPECT_TRUE(store->SetInt("Stage3ClearKEY", 1));
  EXPECT_EQ(store->GetInt("Stage3ClearKEY", 0), 1);
  EXPECT_EQ(store->GetInt("Stage4ClearKEY", 0), 0);
}

TEST(PrefsCurrent, GoesToTheCurrentStoreOrToMemoryWithOneWarning) {
  Warnings capture;
  // With no current store, calls go to a fallback in memory. The write and the two reads below
  // share a single warning.
  prefs::SetCurrent(nullptr);
  prefs::SetInt("Stage5ClearKEY", 1);
  EXPECT_EQ(prefs::GetInt("Stage5ClearKEY"), 1);
  EXPECT_EQ(prefs::GetInt("Missing", 3), 3);
  ASSERT_EQ(capture.lines.size(), 1u);
  EXPECT_NE(capture.lines[0].find("kept in memory"), std::string::npos);

  TempDir dir;
  auto store = PrefsStore::Open(dir.path() / "prefs.sqlite3");
  prefs::SetCurrent(store.get());
  EXPECT_EQ(prefs::Current(), store.get());
  prefs::SetInt("Stage6ClearKEY", 1);
  EXPECT_EQ(store->Find("Stage6ClearKEY"), 1);
  EXPECT_EQ(prefs::GetInt("Stage5ClearKEY"), 0);  // the memory fallback is not the store
  // The current store is held as a plain pointer, so it must be cleared before `store` is
  // destroyed at the end of the test.
  prefs::SetCurrent(nullptr);
  EXPECT_EQ(capture.lines.size(), 1u);
}

// Sets or clears an environment variable for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string, since the pointer from getenv may no longer be valid once the variable
    // is changed.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // A variable that was unset before is unset again, not left as an empty string.
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive this object; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

// An absolute XDG_DATA_HOME is used, while an unset, empty or relative one falls back to
// .local/share under HOME. A directory given by the caller wins over both and gets no `tiltball`
// folder added.
TEST(PrefsFile, FollowsTheDataDirectoryRules) {
  struct Case {
    const char* xdg;
    const char* dataDir;
    const char* expected;
  } cases[] = {
      {"/xdg", "", "/xdg/tiltball/prefs.sqlite3"},
      {nullptr, "", "/home/player/.local/share/tiltball/prefs.sqlite3"},
      {"", "", "/home/player/.local/share/tiltball/prefs.sqlite3"},
      {"relative/dir", "", "/home/player/.local/share/tiltball/prefs.sqlite3"},
      {"/xdg", "/given", "/given/prefs.sqlite3"},
  };
  ScopedEnv home("HOME", "/home/player");
  for (const Case& c : cases) {
    // Restored at the end of each round, so no case sees the value of the one before; HOME stays
    // set for the whole loop.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(PrefsFile(c.dataDir), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
  }
}

}  // namespace
}  // namespace tb
