// SPDX-License-Identifier: MIT
// A file another program is writing while the game plays its title: the frame loop keeps trying
// between frames and saves the waiting write once the file is free.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/prefs/prefs.h"
#include "platform/runtime/runtime.h"
#include "prefs_test_support.h"

namespace tb {
namespace {

using test::OtherWriter;
using test::TempDir;
using test::Warnings;

TEST(PrefsBusy, TheFrameLoopSavesWaitingWritesOnceTheFileIsFree) {
  TempDir dir;
  Warnings capture;
  RuntimeOptions options;
  options.dataDir = dir.path();
  auto runtime = Runtime::Create(options, nullptr);
  ASSERT_TRUE(runtime);
  ASSERT_EQ(runtime->Start("Title"), "");
  PrefsStore& store = runtime->Prefs();
  ASSERT_TRUE(store.Persistent());

  OtherWriter other(PrefsFile(dir.path()));
  prefs::SetInt("Stage5ClearKEY", 1);  // a stage clear while the file is held
  for (int i = 0; i < 30; ++i) runtime->Step();
  EXPECT_EQ(store.WaitingWrites(), 1u);
  other.Release();
  // The pause between tries grows to at most 5 s of real time.
  for (int i = 0; i < 1000 && store.WaitingWrites() > 0; ++i) {
    runtime->Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(store.WaitingWrites(), 0u);
  EXPECT_EQ(PrefsStore::Open(PrefsFile(dir.path()))->Find("Stage5ClearKEY"), 1);
}

}  // namespace
}  // namespace tb
