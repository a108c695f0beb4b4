// SPDX-License-Identifier: MIT
// Memory stays flat while scenes come and go: 1,000 loads through every scene of the game, after
// a warm-up round that fills the caches (pictures, sounds, glyphs), grow the heap by under 1 MB.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"

#if defined(__SANITIZE_ADDRESS__)
#define TILTBALL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TILTBALL_ASAN 1
#endif
#endif

namespace tb {
namespace {

struct Memory {
  size_t heap;  // bytes handed out by malloc, mapped blocks included
  size_t rss;   // bytes resident
};

Memory Now() {
  const struct mallinfo2 info = mallinfo2();
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return {info.uordblks + info.hblkhd, static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE))};
}

TEST(SceneMemory, AThousandSceneLoadsKeepTheHeapFlat) {
#ifdef TILTBALL_ASAN
  GTEST_SKIP() << "the sanitizer's allocator holds freed memory back; the leak checker covers this build";
#endif
  std::vector<std::string> scenes;
  for (const auto& entry : std::filesystem::directory_iterator(TILTBALL_GAME_SCENES)) {
    if (entry.path().extension() == ".json") scenes.push_back(entry.path().stem().string());
  }
  std::sort(scenes.begin(), scenes.end());
  ASSERT_FALSE(scenes.empty());

  log::SetEchoToStderr(false);
  RuntimeOptions options;
  options.memoryPrefs = true;
  std::string error;
  auto runtime = Runtime::Create(options, &error);
  ASSERT_TRUE(runtime) << error;
  Engine& engine = runtime->GetEngine();
  ASSERT_EQ(runtime->Start(scenes.front()), "");
  size_t loads = 0;
  auto loadNext = [&] {
    const std::string& name = scenes[loads++ % scenes.size()];
    engine.RequestLoad(name);
    for (int frame = 0; frame < 5; ++frame) runtime->Step();  // the switch, then its first frames
    ASSERT_EQ(engine.ActiveSceneName(), name);
  };
  for (size_t i = 0; i < 3 * scenes.size(); ++i) ASSERT_NO_FATAL_FAILURE(loadNext());
  malloc_trim(0);
  const Memory before = Now();
  for (int i = 0; i < 1000; ++i) ASSERT_NO_FATAL_FAILURE(loadNext());
  malloc_trim(0);
  const Memory after = Now();
  const auto growth = [](size_t from, size_t to) { return static_cast<long>(to) - static_cast<long>(from); };
  std::printf("1000 scene loads: heap %+ld bytes (from %zu), resident %+ld bytes (from %zu)\n",
              growth(before.heap, after.heap), before.heap, growth(before.rss, after.rss), before.rss);
  EXPECT_LT(growth(before.heap, after.heap), 1 << 20);
  EXPECT_LT(growth(before.rss, after.rss), 1 << 20);
}

}  // namespace
}  // namespace tb
