// SPDX-License-Identifier: MIT
// The stage state's phases: every way through a stage moves the phase together with the flags,
// the time scale and the panels, and the registered names still read the same storage.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/core/reflection.h"
#include "platform/physics/physics.h"
#include "stage/stage_state.h"
#include "stage_fixture.h"

namespace tb::test {
namespace {

// Takes stages through their phases and checks that the phase, the flags and the time scale change
// together. One test walks a single run step by step from loading to the goal; others cover the
// fail, the last stage's ending, access to the flags through the type registry, and Reset. They
// all read the one shared stage state, so each test first enters a stage to bring it to a known
// point.
constexpr Vec3 kInGoal{0.0f, 0.5f, 10.0f};
constexpr Vec3 kInFailZone{0.0f, -8.0f, 0.0f};

using StagePhases = StageTest;

// Turns a phase into words so that a failed comparison prints a readable name. The switch has no
// default, which lets the compiler warn when a new phase is not handled here.
const char* Name(stage::Phase phase) {
  switch (phase) {
    case stage::Phase::FadingIn: return "fading in";
    case stage::Phase::Waiting: return "waiting";
    case stage::Phase::Playing: return "playing";
    case stage::Phase::Paused: return "paused";
    case stage::Phase::Cleared: return "cleared";
    case stage::Phase::Failed: return "failed";
    case stage::Phase::Ending: return "ending";
  }
  // Reached only by a value outside the listed phases; the function must still return a string.
  return "?";
}

// Phase, pauseFlg and the time scale after each step of one run.
TEST_F(StagePhases, ARunPassesThroughThePhasesWithTheFlagsAndTimeScaleOfEach) {
  struct Step {
    const char* what;
    // The fixture comes in as a parameter, so the lambdas need no capture and the loop passes the
    // running test to each.
    std::function<void(StagePhases&)> act;
    stage::Phase phase;
    bool pauseFlg;
    float timeScale;
  };
  // The rows form one continuous run: each action starts from the state the row before left, and
  // the expected values hold after the action. Moving or removing a row changes what the later
  // ones test.
  const Step steps[] = {
      {"stage loaded",
       [](StagePhases& t) {
         // Enter is used without starting play, because EnterAndStart would already be past the
         // fade and the wait that the first rows look at.
         t.Enter("Stage1");
         t.Frames(1);
       },
       stage::Phase::FadingIn, true, 1.0f},
      {"fade-in over", [](StagePhases& t) { t.Frames(34); }, stage::Phase::Waiting, true, 1.0f},
      {"first touch",
       [](StagePhases& t) {
         // The finger is down for a single frame and then lifted, so the later steps run without a
         // touch.
         t.input.touches = 1;
         t.Frames(1);
         t.input.touches = 0;
       },
       stage::Phase::Playing, false, 1.0f},
      {"pause control", [](StagePhases& t) { t.Click("PauseButton"); }, stage::Phase::Paused, true, 0.0f},
      {"second pause does nothing", [](StagePhases&) { EXPECT_FALSE(stage::Pause()); }, stage::Phase::Paused, true,
       0.0f},
      {"resume control", [](StagePhases& t) { t.Click("ResumeButton"); }, stage::Phase::Playing, false, 1.0f},
      {"goal",
       [](StagePhases& t) {
         t.PlaceBall(kInGoal);
         t.Frames(2);
       },
       stage::Phase::Cleared, true, 0.0f},
      {"pause after the goal does nothing", [](StagePhases&) { EXPECT_FALSE(stage::Pause()); }, stage::Phase::Cleared,
       true, 0.0f},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act(*this);
    EXPECT_STREQ(Name(stage::State().phase), Name(step.phase));
    EXPECT_EQ(stage::State().pauseFlg, step.pauseFlg);
    EXPECT_EQ(TimeScale(), step.timeScale);
  }
  EXPECT_TRUE(Shown("WinText"));
  EXPECT_TRUE(Shown("NextStageButton"));
  EXPECT_FALSE(Shown("PauseButton"));
}

TEST_F(StagePhases, AFailRunsOnAtTimeScaleOneUntilTheContinueOfferFreezesIt) {
  EnterAndStart("Stage1");
  PlaceBall(kInFailZone);
  Frames(2);
  EXPECT_STREQ(Name(stage::State().phase), "failed");
  EXPECT_EQ(TimeScale(), 1.0f);
  // The time scale is still 1 here, so the refusal comes from the failed phase and not from a game
  // that already stands still.
  EXPECT_FALSE(stage::Pause()) << "a failed stage cannot be paused";
  // The offer comes 4 s, or 240 frames, after the fail. The two extra frames leave room for the
  // exact frame on which the fail was noticed.
  Frames(4 * 60 + 2);
  EXPECT_STREQ(Name(stage::State().phase), "failed");
  EXPECT_TRUE(Shown("ContinueButton"));
  EXPECT_EQ(TimeScale(), 0.0f);
}

TEST_F(StagePhases, TheLastStagesGoalBeginsTheEndingWithoutAFreeze) {
  EnterAndStart("Stage25");
  PlaceBall(kInGoal);
  Frames(2);
  EXPECT_STREQ(Name(stage::State().phase), "ending");
  EXPECT_EQ(TimeScale(), 1.0f);
}

// Scene files, replays and traces read the flags by their component names: a change through the
// stage state shows there, and a restore through the registered name shows in the stage state.
TEST_F(StagePhases, TheRegisteredNamesReadAndRestoreTheSameFlags) {
  EnterAndStart("Stage1");
  const TypeInfo* controller = TypeRegistry::Get().Find("GameController");
  ASSERT_TRUE(controller);
  // Points into the registry's own list and stays null if no field has the name, which the ASSERT
  // below turns into a clear failure.
  const StaticFieldInfo* pauseFlg = nullptr;
  for (const StaticFieldInfo& field : controller->statics) {
    if (field.name == "pauseFlg") pauseFlg = &field;
  }
  ASSERT_TRUE(pauseFlg);
  Json value;
  pauseFlg->dump(value);
  EXPECT_EQ(value, false);
  // Pausing goes through the stage state, and the same field is dumped again without a new lookup.
  // Reading true now shows that it reads the live flag and not a copy.
  ASSERT_TRUE(stage::Pause());
  pauseFlg->dump(value);
  EXPECT_EQ(value, true);
  ASSERT_EQ(pauseFlg->restore(Json(false)), "");  // empty: set
  EXPECT_FALSE(stage::State().pauseFlg);
}

TEST_F(StagePhases, ResetBringsEveryValueBackToTheStartOfTheProgram) {
  EnterAndStart("Stage1");
  // The bridge flag and the goal first move several values away from their defaults, so that Reset
  // has something to undo.
  stage::SetOnWoodBridge(true);
  PlaceBall(kInGoal);
  Frames(2);
  stage::Reset();
  const stage::StageState& s = stage::State();
  EXPECT_STREQ(Name(s.phase), "fading in");
  // Reset returns to the program's start, not to a stage's start: pauseFlg is false here, while a
  // freshly loaded stage in the same fading-in phase has it true.
  EXPECT_FALSE(s.startFlg || s.pauseFlg || s.isGround || s.isWoodBridge || s.goalFlg || s.gameoverFlg || s.endingFlg);
  EXPECT_EQ(s.horizontalValue, 0.0f);
  EXPECT_FALSE(s.rb);
  EXPECT_FALSE(s.ui.winText);
}

}  // namespace
}  // namespace tb::test
