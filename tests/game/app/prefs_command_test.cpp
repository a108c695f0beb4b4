// SPDX-License-Identifier: MIT
// `tiltball prefs get|set|list`: what it prints and the exit codes scripts rely on.
#include "app/prefs_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/prefs/prefs.h"
#include "prefs_test_support.h"

namespace tb {
namespace {

// Runs the prefs command inside the test process and gathers its exit code and both output streams
// for comparison. Successive calls share nothing but the data directory, so a value read back must
// have gone through the file. Exit code 0 means done, 1 a key that is not there, and 2 arguments
// that were refused.
struct Result {
  int code;
  std::string out;
  std::string err;
};

Result RunPrefs(const std::vector<std::string>& args, const std::filesystem::path& dataDir) {
  std::ostringstream out, err;
  const int code = RunPrefsCommand(args, dataDir, out, err);
  return {code, out.str(), err.str()};
}

TEST(PrefsCommand, SetGetAndList) {
  test::TempDir dir;
  EXPECT_EQ(RunPrefs({"set", "Stage1ClearKEY", "1"}, dir.path()).code, 0);
  EXPECT_EQ(RunPrefs({"set", "BGMMute", "-7"}, dir.path()).code, 0);
  // The quote, the dashes and the equals sign must survive as part of the key, and the value is
  // the largest 32-bit int.
  EXPECT_EQ(RunPrefs({"set", "a=b'; --", "2147483647"}, dir.path()).code, 0);

  const Result get = RunPrefs({"get", "BGMMute"}, dir.path());
  EXPECT_EQ(get.code, 0);
  EXPECT_EQ(get.out, "-7\n");

  const Result missing = RunPrefs({"get", "Stage2ClearKEY"}, dir.path());
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("Stage2ClearKEY"), std::string::npos);

  const Result list = RunPrefs({"list"}, dir.path());
  EXPECT_EQ(list.code, 0);
  // Sorted by byte value, not by order of writing, so capitals come before the lowercase key.
  EXPECT_EQ(list.out, "BGMMute=-7\nStage1ClearKEY=1\na=b'; --=2147483647\n");
  // The game's own store sees what the command wrote.
  EXPECT_EQ(PrefsStore::Open(PrefsFile(dir.path()))->GetInt("Stage1ClearKEY", 0), 1);
}

TEST(PrefsCommand, BadArgumentsExitTwoAndTouchNothing) {
  // Numbers must be whole, with nothing trailing; 2147483648 is one past the largest int.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frob"},
      {"get"},
      {"get", "a", "b"},
      {"set", "k"},
      {"set", "k", ""},
      {"set", "k", "abc"},
      {"set", "k", "1.5"},
      {"set", "k", "12 "},
      {"set", "k", "2147483648"},
      {"list", "extra"},
  };
  test::TempDir dir;
  // Not created beforehand, so its absence at the end shows that refused arguments never opened a
  // store.
  const auto dataDir = dir.path() / "data";
  for (const auto& args : cases) {
    const Result result = RunPrefs(args, dataDir);
    EXPECT_EQ(result.code, 2) << testing::PrintToString(args);
    EXPECT_NE(result.err.find("usage:"), std::string::npos);
    EXPECT_EQ(result.out, "");
  }
  EXPECT_FALSE(std::filesystem::exists(dataDir));
}

}  // namespace
}  // namespace tb
