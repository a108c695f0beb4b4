// SPDX-License-Identifier: MIT
// The three ways a stage ends: clear, fail with the Continue offer, and the last stage's ending.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "audio/music_player.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui.h"
#include "services/admob_manager.h"
#include "stage/game_controller.h"
#include "stage/game_over_script.h"
#include "stage/next_stage_button.h"
#include "stage/player.h"
#include "stage/stage_state.h"
#include "stage_fixture.h"

namespace tb::test {
namespace {

// Plays whole stages through the StageTest fixture and checks what a goal or a fail leaves behind:
// outcome flags, time scale, shown controls, sounds and stored prefs. Apart from the first test,
// which rolls the ball by tilt, an outcome is brought about by placing the ball at one of two
// fixed points and stepping frames until the trigger has been handled. Controls are then clicked,
// and their direct effects are read before the next frame; a scene change is read one frame later,
// and the new stage's own state one frame after that.
constexpr Vec3 kInGoal{0.0f, 0.5f, 10.0f};
constexpr Vec3 kInFailZone{0.0f, -8.0f, 0.0f};

using Outcomes = StageTest;

TEST_F(Outcomes, TiltingForwardRollsTheBallIntoTheGoalWhichRecordsTheStageAndFreezesTheGame) {
  EnterAndStart("Stage1");
  input.accel = {0.0f, -0.3f, -0.8f};
  // Stepping single frames stops the run on the frame that sets the goal flag. The cap of 600
  // frames, ten seconds of play, lets a ball that misses end in the ASSERT below.
  for (int frame = 0; frame < 600 && !stage::State().goalFlg; ++frame) Frames(1);
  ASSERT_TRUE(stage::State().goalFlg) << "the ball never reached the goal";
  EXPECT_EQ(runtime->Prefs().GetInt("Stage1ClearKEY", 0), 1);
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_TRUE(stage::State().pauseFlg);
  EXPECT_TRUE(Shown("WinText"));
  EXPECT_TRUE(Shown("NextStageButton"));
  EXPECT_FALSE(Shown("PauseButton"));
  auto* player = Ball().GetComponent<Player>();
  // The goal sound must still be playing although the time scale is already 0, while the rolling
  // sound has to be both stopped and turned down to 0.
  EXPECT_GT(player->goalSound->OneShotsPlaying(), 0);
  EXPECT_FALSE(player->playerRollerSound->IsPlaying());
  EXPECT_EQ(player->playerRollerSound->Volume(), 0.0f);

  // Frames keep running while the time scale is 0, so 60 of them would show any drift. The
  // comparison is exact on purpose.
  const Vec3 held = Ball().GetTransform().Position();
  Frames(60);
  EXPECT_EQ(Ball().GetTransform().Position(), held);
  EXPECT_EQ(SceneName(), "Stage1") << "the next stage waits for its control";
}

TEST_F(Outcomes, AGoalOutsideTheStagesFreezesAndShowsTheWinTextButRecordsNothing) {
  EnterAndStart("Practice");
  PlaceBall(kInGoal);
  Frames(2);
  EXPECT_TRUE(stage::State().goalFlg);
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_TRUE(Shown("WinText"));
  // An empty store is a stricter check than one missing key: it also catches a clear recorded
  // under some other name.
  EXPECT_TRUE(runtime->Prefs().All().empty());
}

TEST_F(Outcomes, TheNextStageControlWorksOnlyAfterTheGoal) {
  EnterAndStart("Stage1");
  auto* next = AnyComponent<NextStageButton>();
  // The time scale is set to 0 by hand so that a NextScene that wrongly resets it to 1 would show.
  // At the normal scale of 1 the check below could not tell.
  runtime->GetEngine().SetTimeScale(0.0f);
  // Called directly because the control is hidden until the goal.
  next->NextScene();
  Frames(1);
  EXPECT_EQ(SceneName(), "Stage1");
  EXPECT_EQ(TimeScale(), 0.0f) << "before the goal not even the time scale changes";

  // Time has to run again, or the ball placed in the goal would not be simulated.
  runtime->GetEngine().SetTimeScale(1.0f);
  PlaceBall(kInGoal);
  Frames(2);
  ASSERT_TRUE(stage::State().goalFlg);
  // Stage1 and Stage2 share the track BGM2, so the clip cannot prove a restart; only a smaller
  // playback time can.
  const double trackTime = Music().PlaybackTime();
  Click("NextStageButton");
  EXPECT_EQ(TimeScale(), 1.0f);
  Frames(1);
  EXPECT_EQ(SceneName(), "Stage2");
  EXPECT_LT(Music().PlaybackTime(), trackTime) << "the new stage starts its track";
  Frames(1);
  EXPECT_FALSE(stage::State().goalFlg) << "the new ball resets the outcome flags";
  EXPECT_TRUE(Shown("ReadyPanel"));
}

TEST_F(Outcomes, AFailFadesInAsksForTheAdAtTwoSecondsAndOffersContinueAtFour) {
  LogLines log;
  EnterAndStart("Stage1");
  // The panel's object stays in place and only its Image is switched on and off, so the test
  // watches enabled instead of Shown.
  auto* panel = AnyComponent<GameOverScript>()->Object().GetComponent<Image>();
  ASSERT_FALSE(panel->enabled);
  AdmobManager* ads = AdmobManager::instance;
  ASSERT_TRUE(ads);

  PlaceBall(kInFailZone);
  // Stops on the very frame of the fail, because the exact counts below start from it. A fixed
  // number of frames could overshoot by one.
  for (int wait = 0; wait < 3 && !stage::State().gameoverFlg; ++wait) Frames(1);
  ASSERT_TRUE(stage::State().gameoverFlg);
  int frame = 1;  // frames since the fail, the fail's own frame being the first
  EXPECT_TRUE(stage::State().pauseFlg);
  EXPECT_FALSE(Shown("PauseButton"));
  EXPECT_EQ(TimeScale(), 1.0f) << "the ball falls on";
  EXPECT_TRUE(panel->enabled);

  while (stage::State().gameoverFlg && frame < 200) Frames(1), ++frame;
  // The loop ends because gameoverFlg goes back to false when the fade stops, so later code cannot
  // use that flag to tell that the stage has failed. The limit of 200 only bounds a fade that
  // never stops.
  EXPECT_EQ(frame, 76) << "the fade stops on its 76th frame";
  EXPECT_GE(panel->color.a, 0.75f);
  EXPECT_LT(panel->color.a, 0.76f);
  const float stopped = panel->color.a;

  // With the fade over at frame 76 this steps 44 more, up to frame 120. The fail's own frame
  // counts as 1, so frame 121 is the one that lies 120 frames, or 2 s, after it.
  Frames(120 - frame);  // up to 2 s after the fail
  EXPECT_FALSE(ads->ShowPending());
  EXPECT_EQ(log.Count("Admobが表示されました"), 0);
  Frames(1);
  EXPECT_TRUE(ads->ShowPending()) << "the ad is asked for at 2 s";
  EXPECT_EQ(log.Count("Admobが表示されました"), 1);
  EXPECT_FALSE(Shown("ContinueButton"));

  // From frame 121 this leads to frame 240, the last one without the offer; frame 241 lies 4 s
  // after the fail.
  Frames(119);
  EXPECT_FALSE(Shown("ContinueButton"));
  EXPECT_EQ(TimeScale(), 1.0f);
  Frames(1);
  EXPECT_TRUE(Shown("ContinueText")) << "the offer comes at 4 s";
  EXPECT_TRUE(Shown("ContinueButton"));
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(panel->color.a, stopped) << "the panel stays where the fade stopped";
}

TEST_F(Outcomes, ContinueReloadsTheStageWithItsTrackFromTheStartAndAsksForAFreshAd) {
  EnterAndStart("Stage1");
  PlaceBall(kInFailZone);
  for (int frame = 0; frame < 300 && !Shown("ContinueButton"); ++frame) Frames(1);
  ASSERT_TRUE(Shown("ContinueButton"));
  AdmobManager* ads = AdmobManager::instance;
  const int requests = ads->RequestCount();
  const double trackTime = Music().PlaybackTime();
  // Makes sure the track is well under way, so that the later reading below 0.1 can only mean a
  // restart.
  ASSERT_GT(trackTime, 4.0);

  Click("ContinueButton");
  // These four checks run before another frame, so they cover what the click itself does, ahead of
  // the reload.
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_FALSE(stage::State().pauseFlg);
  EXPECT_FALSE(ads->ShowPending());
  EXPECT_EQ(ads->RequestCount(), requests + 1) << "exactly one new ad per Continue";
  Frames(1);
  EXPECT_EQ(SceneName(), "Stage1");
  EXPECT_EQ(Music().Clip(), MusicPlayer::instance->BGM2);
  EXPECT_LT(Music().PlaybackTime(), 0.1);
  Frames(1);
  EXPECT_TRUE(stage::State().pauseFlg) << "the reloaded stage starts suspended again";
  EXPECT_FALSE(stage::State().gameoverFlg);
  EXPECT_EQ(Ball().GetTransform().Position(), (Vec3{0, 0.5f, 0}));
  EXPECT_FALSE(AnyComponent<GameOverScript>()->Object().GetComponent<Image>()->enabled);
}

TEST_F(Outcomes, TheLastStagesGoalStopsTheMusicFreezesTheBallAndStartsTheEnding) {
  EnterAndStart("Stage25");
  EXPECT_FALSE(Shown("EndingPanel")) << "hidden until the goal";
  ASSERT_TRUE(Music().IsPlaying());
  PlaceBall(kInGoal);
  Frames(2);
  EXPECT_TRUE(stage::State().endingFlg);
  EXPECT_TRUE(stage::State().goalFlg);
  EXPECT_TRUE(stage::State().pauseFlg);
  EXPECT_FALSE(Music().IsPlaying());
  EXPECT_TRUE(Shown("EndingPanel"));
  EXPECT_TRUE(Shown("PauseButton")) << "still shown; it does nothing now";
  EXPECT_FALSE(Shown("WinText"));
  EXPECT_EQ(TimeScale(), 1.0f) << "the ending never freezes the game";
  // As time runs on during the ending, it is the kinematic body that holds the ball and not a time
  // scale of 0.
  EXPECT_TRUE(BallBody().IsKinematic());
  EXPECT_EQ(runtime->Prefs().GetInt("Stage25ClearKEY", 0), 0);

  const Vec3 held = Ball().GetTransform().Position();
  Frames(30);
  EXPECT_EQ(Ball().GetTransform().Position(), held);

  Click("PauseButton");
  EXPECT_FALSE(Shown("PausePanel"));
  // The goal flag is set here, so the check that blocks the control before a goal does not apply;
  // only the lack of a further stage keeps the scene.
  AnyComponent<NextStageButton>()->NextScene();
  Frames(1);
  EXPECT_EQ(SceneName(), "Stage25") << "there is no stage after the last";
  EXPECT_EQ(TimeScale(), 1.0f);
}

// The stage state outlives its stage: in the title its references read as gone, not as garbage.
TEST_F(Outcomes, TheStageStateDumpAfterLeavingAStageShowsTheReferencesAsGone) {
  EnterAndStart("Stage1");
  Click("PauseButton");
  Click("BackMenuButton");
  Frames(1);
  ASSERT_EQ(SceneName(), "Title");
  for (const char* type : {"GameController", "Player"}) {
    const TypeInfo* info = TypeRegistry::Get().Find(type);
    ASSERT_TRUE(info);
    for (const StaticFieldInfo& field : info->statics) {
      Json value;
      // Each static field of both types is dumped, so every one has to cope with a stage that is
      // gone, though only these two references are compared with null.
      field.dump(value);
      if (field.name == "pausePanel" || field.name == "rb") {
        EXPECT_TRUE(value.is_null()) << field.name;
      }
    }
  }
}

}  // namespace
}  // namespace tb::test
