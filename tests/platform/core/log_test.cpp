// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "alloc_counter.h"
#include "platform/core/log.h"
#include "platform/core/log_file.h"
#include "temp_dir.h"

namespace tb {
namespace {

// Checks how log lines reach registered handlers, from one thread or several, and how the log file
// stores and rotates them. The handler list belongs to the log module and outlasts a test, while
// the handlers capture a test's locals by reference; ids added to the fixture's list are therefore
// removed in TearDown. Echo to stderr is off during a test and on again afterwards. A LogFile
// takes lines for as long as the object returned by Open lives.
class LogHandlers : public ::testing::Test {
 protected:
  void SetUp() override { log::SetEchoToStderr(false); }
  void TearDown() override {
    for (int id : ids) log::RemoveHandler(id);
    log::SetEchoToStderr(true);
  }
  std::vector<int> ids;
};

TEST_F(LogHandlers, ALineReachesEveryHandlerWithoutTouchingTheHeap) {
  int infos = 0, warnings = 0;
  ids.push_back(log::AddHandler(
      [&](log::Level level, std::string_view) { (level == log::Level::Warning ? warnings : infos)++; }));
  ids.push_back(log::AddHandler([&](log::Level, std::string_view) {}));
  // Read after the handlers are registered, so that only the writing is measured and not the
  // growth of the handler list.
  const size_t before = HeapAllocationCount();
  for (int i = 0; i < 100; ++i) log::Write("0.1");
  log::Warning("a clip is missing");
  EXPECT_EQ(HeapAllocationCount() - before, 0u) << "an overlay that logs every second must not allocate";
  EXPECT_EQ(infos, 100);
  EXPECT_EQ(warnings, 1);
}

TEST_F(LogHandlers, AHandlerMayRemoveItselfWhileCalledAndLinesFromOtherThreadsArrive) {
  int calls = 0;
  // Declared before the lambda so that it can be captured by reference: the id is known only when
  // AddHandler returns, which is before the first line is written.
  int self = 0;
  self = log::AddHandler([&](log::Level, std::string_view) {
    ++calls;
    log::RemoveHandler(self);
  });
  log::Write("first");
  log::Write("second");
  EXPECT_EQ(calls, 1);

  // Atomic because the handler runs on the loader thread. It is registered before that thread
  // starts, so the full 1000 lines are due.
  std::atomic<int> seen = 0;
  ids.push_back(log::AddHandler([&](log::Level, std::string_view) { ++seen; }));
  std::thread loader([] {
    for (int i = 0; i < 1000; ++i) log::Write("loading");
  });
  // Changes the handler list while the other thread is writing through it; no line may be lost to
  // that.
  for (int i = 0; i < 50; ++i) ids.push_back(log::AddHandler([](log::Level, std::string_view) {}));
  loader.join();
  EXPECT_EQ(seen.load(), 1000);
}

// The log file in the data folder: lines as written (warnings marked), and at 1 MiB the file moves
// to .1, the older ones along to .3, the oldest going.
TEST_F(LogHandlers, TheLogFileKeepsTheLinesAndRotatesAtItsSizeKeepingThreeOldFiles) {
  test::TempDir dir;
  const std::filesystem::path folder = dir.path() / "logs";
  auto read = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  {
    auto file = log::LogFile::Open(folder);
    ASSERT_TRUE(file);
    log::Write("アプリがバックグラウンドに移行した");
    log::Warning("a sound is missing");
  }
  EXPECT_EQ(read(folder / "tiltball.log"), "アプリがバックグラウンドに移行した\nwarning: a sound is missing\n");

  // Each old file holds its own number, so the checks below can tell which one moved where.
  for (int n = 1; n <= 3; ++n) std::ofstream(folder / ("tiltball.log." + std::to_string(n))) << "old " << n << "\n";
  {
    auto file = log::LogFile::Open(folder);
    ASSERT_TRUE(file);
    const std::string line(1000, 'x');
    // A line takes 1001 bytes with its newline, so 1 MiB is reached after about 1048 of them and
    // some 50 go into the new file.
    for (int i = 0; i < 1100; ++i) log::Write(line);  // past 1 MiB once
    log::Write("after the turn");
  }
  const std::string current = read(folder / "tiltball.log");
  EXPECT_LT(current.size(), static_cast<size_t>(log::LogFile::kRotateBytes));
  EXPECT_TRUE(current.ends_with("after the turn\n"));
  const std::string turned = read(folder / "tiltball.log.1");
  EXPECT_GE(turned.size(), static_cast<size_t>(log::LogFile::kRotateBytes));
  // rfind with position 0 tests for a prefix. The text from the first block still leads the file,
  // so the second Open appended to it.
  EXPECT_EQ(turned.rfind("アプリ", 0), 0u) << "the file in use moved to .1";
  EXPECT_EQ(read(folder / "tiltball.log.2"), "old 1\n");
  EXPECT_EQ(read(folder / "tiltball.log.3"), "old 2\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "tiltball.log.4")) << "three old files at most";
}

}  // namespace
}  // namespace tb
