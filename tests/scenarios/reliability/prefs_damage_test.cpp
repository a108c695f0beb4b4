// SPDX-License-Identifier: MIT
// Preferences files damaged in ways that look almost right: a schema that does not parse, keys
// stored out of order (a listing shows a key that a lookup misses), a header naming a format
// SQLite will only read, a record claiming a huge size. Each is moved aside like any damaged
// file, and the fresh store saves.
#include <gtest/gtest.h>

#include "platform/prefs/prefs.h"
#include "reliability_support.h"

namespace tb {
namespace {

TEST(PrefsDamage, SubtlyDamagedFilesAreMovedAsideAndSavingWorksAgain) {
  for (const char* name : {"schema_unreadable.sqlite3", "keys_out_of_order.sqlite3", "format_not_writable.sqlite3",
                           "record_too_large.sqlite3", "blob_too_big.sqlite3"}) {
    SCOPED_TRACE(name);
    test::TempDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    std::filesystem::copy_file(std::filesystem::path(TILTBALL_TEST_DATA) / "reliability" / "prefs" / name, file);
    {
      test::Warnings warnings;
      auto store = PrefsStore::Open(file);
      EXPECT_TRUE(store->Persistent());
      ASSERT_EQ(warnings.lines.size(), 1u);
      EXPECT_EQ(warnings.Count("is damaged"), 1) << warnings.lines[0];
      for (const auto& [key, value] : store->All()) EXPECT_EQ(store->Find(key), value) << key;
      EXPECT_TRUE(store->SetInt("Stage1ClearKEY", 1));
    }
    test::Warnings warnings;
    EXPECT_EQ(PrefsStore::Open(file)->GetInt("Stage1ClearKEY", 0), 1);
    EXPECT_TRUE(warnings.lines.empty());
  }
}

}  // namespace
}  // namespace tb
