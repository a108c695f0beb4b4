/*
 * Exercises the log's handler list: delivery to several handlers, heap use while writing, removal
 * from inside a call, and writes from a second thread. Handlers put in the fixture's id list are
 * removed after each test, while the one that removes itself stays off it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "alloc_counter.h"
#include "platform/core/log.h"

namespace tb {
namespace {

class LogHandlers : public ::testing::Test {
 protected:
  void SetUp() override { log::SetEchoToStderr(false); }
  // The handlers capture locals of the test body, so they must go before anything else is logged.
  void TearDown() override {
    for (int id : ids) log::RemoveHandler(id);
    log::SetEchoToStderr(true);
  }
  std::vector<int> ids;
};

TEST_F(LogHandlers, ALineReachesEveryHandlerWithoutTouchingTheHeap) {
  int infos = 0, warnings = 0;
  ids.push_back(log::AddHandler([&](log::Level level, std::string_view) {
    (level == log::Level::Warning ? warnings : infos)++;
  }));
  ids.push_back(log::AddHandler([&](log::Level, std::string_view) {}));
  // Counted after both AddHandler calls, so registration may allocate.
  const size_t before = HeapAllocationCount();
  for (int i = 0; i < 100; ++i) log::Write("0.1");
  log::Warning("a clip is missing");
  EXPECT_EQ(HeapAllocationCount() - before, 0u) << "an overlay that logs every second must not allocate";
  EXPECT_EQ(infos, 100);
  EXPECT_EQ(warnings, 1);
}

TEST_F(LogHandlers, AHandlerMayRemoveItselfWhileCalledAndLinesFromOtherThreadsArrive) {
  int calls = 0;
  int self = 0;
  // Captured by reference, because the id is known only once AddHandler returns.
  self = log::AddHandler([&](log::Level, std::string_view) {
    ++calls;
    log::RemoveHandler(self);
  });
  log::Write("first");
  log::Write("second");
  EXPECT_EQ(calls, 1);

  std::atomic<int> seen = 0;
  ids.push_back(log::AddHandler([&](log::Level, std::string_view) { ++seen; }));
  std::thread loader([] {
    for (int i = 0; i < 1000; ++i) log::Write("loading");
  });
  // The list grows while the loader writes; the counting handler must miss no line and get none
  // twice.
  for (int i = 0; i < 50; ++i) ids.push_back(log::AddHandler([](log::Level, std::string_view) {}));
  loader.join();
  EXPECT_EQ(seen.load(), 1000);
}

}  // namespace
}  // namespace tb
