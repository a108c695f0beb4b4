// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "test_components.h"
#include "test_scenes.h"

namespace tb::test {
namespace {

// Checks the game clock, physics steps, delayed calls and routines against frames of known length.
// SetUp loads one object with a Recorder, whose journal entries Count tallies by exact text;
// Frames then moves the engine on by a number of equal frames. The recorder pointer belongs to the
// scene loaded in SetUp and must not be used once that scene or its object is gone.
long Count(const std::string& entry) { return std::count(Journal().begin(), Journal().end(), entry); }

class Time : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    LoadInline(engine, "T", R"({"objects":[{"id":"a","name":"A","components":[{"type":"Recorder"}]}]})");
    recorder = engine.Find("A")->GetComponent<Recorder>();
  }
  void Frames(int n, double seconds = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine.RunFrame(seconds);
  }
  Engine engine;
  Recorder* recorder = nullptr;
};

TEST_F(Time, FiftyStepsPerSecondAndNoneAtTimeScaleZero) {
  // 60 frames of 1/60 s make one second, which holds 50 steps of 0.02 s.
  Frames(60);
  EXPECT_EQ(Count("A:step"), 50);
  EXPECT_NEAR(time::GameTime(), 1.0f, 1e-4f);
  time::SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(Count("A:step"), 50);
  EXPECT_EQ(Count("A:tick"), 120) << "frame ticks go on while frozen";
  EXPECT_NEAR(time::GameTime(), 1.0f, 1e-4f) << "the game clock stands still";
  EXPECT_EQ(time::DeltaTime(), 0.0f);
  // Real time ignores the scale: 60 running and 60 frozen frames make 2 s.
  EXPECT_NEAR(time::RealTimeSinceStartup(), 2.0, 1e-6);
  time::SetTimeScale(0.5f);
  Frames(60);
  // One second at half speed is 0.5 s of game time, so 25 steps join the earlier 50.
  EXPECT_EQ(Count("A:step"), 75);
}

TEST_F(Time, APhysicsStepReadsItsOwnTimeSoStepsAreEvenAtAnyFrameRate) {
  // 60 and 144 frames a second put 0, 1 or 2 steps into a frame; each step still sees the clock
  // move on by exactly one step, never by a frame.
  for (double fps : {60.0, 144.0, 45.0}) {
    SCOPED_TRACE(fps);
    recorder->stepClock.clear();
    Frames(static_cast<int>(fps), 1.0 / fps);
    // One second holds 50 steps, but rounding may push the one that falls on its very end into the
    // next frame.
    ASSERT_GE(recorder->stepClock.size(), 49u);
    for (size_t i = 1; i < recorder->stepClock.size(); ++i) {
      EXPECT_NEAR(recorder->stepClock[i].first - recorder->stepClock[i - 1].first, 0.02f, 1e-4f) << "step " << i;
      EXPECT_FLOAT_EQ(recorder->stepClock[i].second, 0.02f);
    }
    EXPECT_LE(recorder->stepClock.back().first, time::GameTime() + 1e-5f) << "physics never runs ahead of the frame";
    EXPECT_NEAR(time::DeltaTime(), 1.0 / fps, 1e-6) << "outside a step the delta is the frame's";
  }
}

TEST_F(Time, OneLongFrameIsCapped) {
  Frames(1, 5.0);
  // Uncapped, 5 s would mean 250 steps in this one frame.
  EXPECT_LE(Count("A:step"), 8);
  EXPECT_LT(time::GameTime(), 1.0f);
}

TEST_F(Time, DelayedCallRunsAfterItsScaledDelayAndWaitsWhileFrozen) {
  Frames(1);
  recorder->CallLater("Ping", 2.0f);
  // 119 frames are about 1.983 s, just short of the delay.
  Frames(119);
  EXPECT_EQ(Count("A:ping"), 0);
  Frames(1);  // exactly 2 s of game time later
  EXPECT_EQ(Count("A:ping"), 1);

  recorder->CallLater("Ping", 0.5f);
  time::SetTimeScale(0);
  // Two real seconds pass, four times the delay, but the wait is measured in game time and does
  // not shrink.
  Frames(120);
  EXPECT_EQ(Count("A:ping"), 1);
  time::SetTimeScale(1);
  Frames(30);
  EXPECT_EQ(Count("A:ping"), 2);
}

TEST_F(Time, DelayedCallsAreDroppedWithTheirScene) {
  recorder->CallLater("Ping", 0.1f);
  // The new object has the same name and component, so a call that outlived its scene could show
  // up under the same journal entry.
  LoadInline(engine, "Other", R"({"objects":[{"id":"a","name":"A","components":[{"type":"Recorder"}]}]})");
  Frames(30);
  EXPECT_EQ(Count("A:ping"), 0);
}

// Never returns by itself; it stops when its component is destroyed. It keeps only the pointer, so
// the counter must outlive the routine.
tb::Routine CountFrames(int* steps) {
  for (;;) {
    ++*steps;
    co_await NextFrame{};
  }
}

TEST_F(Time, RoutineRunsItsFirstStepAtOnceThenOneStepPerFrameAndEndsWithItsComponent) {
  int steps = 0;
  recorder->StartRoutine(CountFrames(&steps));
  EXPECT_EQ(steps, 1);
  Frames(1);
  EXPECT_EQ(steps, 2);
  Frames(5);
  EXPECT_EQ(steps, 7);
  scene::Destroy(recorder->Object());
  Frames(1);  // the destroying frame still runs it
  Frames(3);
  // Seven steps so far plus one in the destroying frame; the three frames after it add none.
  EXPECT_EQ(steps, 8);
}

}  // namespace
}  // namespace tb::test
