// SPDX-License-Identifier: MIT
// The run's clock and the result it leaves at the goal: it runs from the release of the ball,
// stands still with the game, stops at the goal or a fail, and the result compares the clear time
// with the best time the stage had when it started.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/runtime/runtime.h"
#include "stage/run_time_text.h"
#include "stage/stage_state.h"
#include "stage_fixture.h"

namespace tb::test {
namespace {

constexpr Vec3 kInGoal{0.0f, 0.5f, 10.0f};
constexpr Vec3 kInFailZone{0.0f, -8.0f, 0.0f};

using RunClock = StageTest;

TEST_F(RunClock, RunsFromTheReleaseStandsStillWhilePausedAndStopsAtTheGoal) {
  Enter("Stage1");
  Frames(34);
  EXPECT_EQ(stage::RunningTime(), 0.0) << "waiting for the first touch";
  input.touches = 1;
  Frames(1);
  input.touches = 0;
  Frames(60);
  EXPECT_NEAR(stage::RunningTime(), 1.0, 1e-6);  // float frame steps

  Click("PauseButton");
  const double atPause = stage::RunningTime();
  Frames(120);
  EXPECT_EQ(stage::RunningTime(), atPause) << "paused with the game";
  Click("ResumeButton");
  Frames(30);
  EXPECT_NEAR(stage::RunningTime(), atPause + 0.5, 1e-6);  // float frame steps

  PlaceBall(kInGoal);
  Frames(2);
  ASSERT_EQ(stage::State().phase, stage::Phase::Cleared);
  const double clear = stage::RunningTime();
  EXPECT_EQ(stage::State().result.clearTime, clear);
  EXPECT_TRUE(stage::State().result.newBest) << "the stage had no best time";
  EXPECT_EQ(stage::State().result.bestTime, clear);
  Frames(60);
  EXPECT_EQ(stage::RunningTime(), clear);
}

TEST_F(RunClock, TheResultNamesANewBestOnlyWhenTheRunBeatsTheStoredTime) {
  // The ball is put into the goal of the test stage about a second after the release.
  const struct {
    int storedMs;  // -1: none
    bool newBest;
  } cases[] = {{-1, true}, {60000, true}, {500, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.storedMs);
    if (c.storedMs > 0) runtime->Prefs().SetInt("Stage1BestTime", c.storedMs);
    EnterAndStart("Stage1");
    Frames(62);
    PlaceBall(kInGoal);
    Frames(2);
    const stage::ClearResult& result = stage::State().result;
    EXPECT_EQ(result.newBest, c.newBest);
    EXPECT_EQ(result.bestTime, c.newBest ? result.clearTime : c.storedMs / 1000.0);
    runtime->GetEngine().SetTimeScale(1.0f);
  }
}

TEST_F(RunClock, AFailStopsTheClockAndLeavesNoResult) {
  EnterAndStart("Stage1");
  Frames(30);
  PlaceBall(kInFailZone);
  Frames(2);
  const double atFail = stage::RunningTime();
  Frames(120);
  EXPECT_EQ(stage::RunningTime(), atFail) << "the game runs on for the fail fade; the clock does not";
  EXPECT_LT(stage::State().result.clearTime, 0.0);
}

TEST(RunTimeText, ReadsAsMinutesSecondsAndHundredths) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{0.0, "0:00.00"},       {21.183, "0:21.18"},   {59.996, "1:00.00"}, {65.0, "1:05.00"},
               {-1.0, "--:--.--"},     {1e7, "99:59.99"},     {0.005, "0:00.01"},  {600.0, "10:00.00"},
               {3599.994, "59:59.99"}, {5999.99, "99:59.99"}, {-0.0, "0:00.00"},   {9.09, "0:09.09"}};
  for (const auto& c : cases) {
    char text[stage::kRunTimeTextSize];
    stage::FormatRunTime(c.seconds, text);
    EXPECT_STREQ(text, c.text) << c.seconds;
  }
}

}  // namespace
}  // namespace tb::test
