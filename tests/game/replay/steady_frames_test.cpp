// SPDX-License-Identifier: MIT
// Recording a run, steering by the autopilot and playing a replay back add no heap allocation to
// a steady frame.
#include <gtest/gtest.h>

#include <filesystem>

#include "alloc_counter.h"
#include "persistent_managers.h"
#include "platform/runtime/runtime.h"
#include "replay/autopilot.h"
#include "replay/replay_player.h"
#include "replay/run_tracker.h"

namespace tb::replay {
namespace {

bool HaveStage1() { return std::filesystem::exists(std::filesystem::path(TILTBALL_SCENES) / "Stage1.json"); }

TEST(SteadyFrames, RecordingWhileTheAutopilotSteersAllocatesNothing) {
  if (!HaveStage1()) GTEST_SKIP() << "assets/scenes/Stage1.json is not there yet";
  Route route;
  std::string error;
  ASSERT_TRUE(LoadRoute("Stage1", route, error)) << error;
  auto runtime = test::FreshHeadlessRuntime();
  ASSERT_TRUE(runtime);
  Autopilot pilot(route);
  runtime->SetInputSource(&pilot);
  RunTracker tracker(runtime->GetEngine(), runtime->Input(), {.record = true, .source = "test"});
  runtime->GetEngine().AddSystem(&tracker);
  ASSERT_EQ(runtime->Start("Stage1"), "");
  for (int i = 0; i < 240; ++i) runtime->Step();  // fade-in, release, rolling down the first leg
  ASSERT_EQ(pilot.GetState(), Autopilot::State::Running) << pilot.Failure();
  const size_t before = HeapAllocationCount();
  for (int i = 0; i < 120; ++i) runtime->Step();
  EXPECT_EQ(HeapAllocationCount() - before, 0u);
  ASSERT_TRUE(tracker.Recording());
  EXPECT_EQ(tracker.Recording()->frames.size(), 360u);

  // The same run played back: steady frames allocate nothing either.
  Replay recorded = *tracker.Recording();
  runtime->GetEngine().RemoveSystem(&tracker);
  runtime->SetInputSource(nullptr);
  runtime.reset();
  runtime = test::FreshHeadlessRuntime();
  ASSERT_TRUE(runtime);
  ReplayPlayer player(std::move(recorded));
  runtime->SetInputSource(&player);
  runtime->GetEngine().AddSystem(&player);
  ASSERT_EQ(runtime->Start("Stage1"), "");
  for (int i = 0; i < 240; ++i) runtime->Step(player.FrameSeconds());
  const size_t playing = HeapAllocationCount();
  for (int i = 0; i < 120; ++i) runtime->Step(player.FrameSeconds());
  EXPECT_EQ(HeapAllocationCount() - playing, 0u);
  EXPECT_TRUE(player.Finished());
  runtime->GetEngine().RemoveSystem(&player);
  runtime->SetInputSource(nullptr);
}

}  // namespace
}  // namespace tb::replay
