// SPDX-License-Identifier: MIT
// The in-stage controls and the application's pause report.
#include <gtest/gtest.h>

#include <functional>

#include "audio/music_player.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "stage/back_menu_button.h"
#include "stage/game_controller.h"
#include "stage/pause_button.h"
#include "stage/player.h"
#include "stage/resume_button.h"
#include "stage/stage_state.h"
#include "stage_fixture.h"

namespace tb::test {
namespace {

using Controls = StageTest;

// Works the in-stage controls, by press or by calling their actions directly, and checks the stage
// state, the time scale, the panels and the music. Pausing sets the flag, stops time and swaps the
// pause button for the panel; resuming undoes this, and each does nothing when its state is
// already reached. Restart and back-to-title reset the time scale at the press, while the scene
// changes in the next frame, so the tests run a frame before reading the scene name.
TEST_F(Controls, PauseFreezesTheGameAndResumeLetsItRunOn) {
  EnterAndStart("Stage1");
  // A forward tilt of 0.4 g against the neutral -0.6 keeps the ball moving, so that a freeze can
  // be told from a ball at rest.
  input.accel = {0.0f, -0.2f, -0.8f};
  Frames(10);
  Click("PauseButton");
  EXPECT_TRUE(stage::State().pauseFlg);
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_TRUE(Shown("PausePanel"));
  EXPECT_FALSE(Shown("PauseButton"));

  const Vec3 held = Ball().GetTransform().Position();
  const float clock = runtime->GetEngine().GameTime();
  Frames(30);
  // Compared exactly: with time stopped, 30 frames must not move the ball at all.
  EXPECT_EQ(Ball().GetTransform().Position(), held);
  EXPECT_EQ(runtime->GetEngine().GameTime(), clock);

  // A second pause while paused changes nothing (the control is hidden; call it directly).
  stage::State().ui.pausePanel.SetActive(false);
  AnyComponent<PauseButton>()->PauseAction();
  // The panel was hidden by hand just before; a second pause that ran in full would have shown it
  // again.
  EXPECT_FALSE(Shown("PausePanel"));
  stage::State().ui.pausePanel.SetActive(true);

  Click("ResumeButton");
  EXPECT_FALSE(stage::State().pauseFlg);
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_FALSE(Shown("PausePanel"));
  EXPECT_TRUE(Shown("PauseButton"));
  Frames(10);
  // The tilt is still applied, so the ball must roll on from where it was held.
  EXPECT_GT(Distance(Ball().GetTransform().Position(), held), 0.01f);
}

TEST_F(Controls, ResumeWhilePlayingDoesNothing) {
  EnterAndStart("Stage1");
  // Neither the 0 of a pause nor the 1 that resuming sets, so a write to the time scale would be
  // noticed.
  runtime->GetEngine().SetTimeScale(0.5f);
  AnyComponent<ResumeButton>()->ResumeAction();
  EXPECT_EQ(TimeScale(), 0.5f);
  EXPECT_FALSE(Shown("PausePanel"));
  EXPECT_FALSE(stage::State().pauseFlg);
}

// The application goes to the background and comes back in each phase of a stage.
TEST_F(Controls, ComingBackFromTheBackgroundPausesOnlyARunningStage) {
  const struct {
    const char* phase;
    std::function<void(Controls&)> reach;
    bool pausesOnReturn;
  } phases[] = {
      {"waiting for the first touch",
       [](Controls& t) {
         t.Enter("Stage1");
         t.Frames(40);
       },
       false},
      {"playing", [](Controls& t) { t.EnterAndStart("Stage1"); }, true},
      {"cleared",
       [](Controls& t) {
         t.EnterAndStart("Stage1");
         // Brings the ball to where the stage counts as cleared.
         t.PlaceBall({0, 0.5f, 10});
         t.Frames(2);
       },
       false},
  };
  for (const auto& phase : phases) {
    SCOPED_TRACE(phase.phase);
    // The playing phase ends paused, at time scale 0, and would otherwise pass that on to the next
    // phase.
    runtime->GetEngine().SetTimeScale(1.0f);  // every way into a stage runs at time scale 1
    phase.reach(*this);
    // Read after the phase is reached, because the time scale and the flag differ between phases.
    const float scale = TimeScale();
    const bool paused = stage::State().pauseFlg;
    LogLines log;
    runtime->GetEngine().SendApplicationPause(true);
    EXPECT_EQ(log.Count("アプリがバックグラウンドに移行した"), 1);
    EXPECT_EQ(TimeScale(), scale) << "going away changes nothing";
    EXPECT_EQ(stage::State().pauseFlg, paused);
    Frames(1);
    runtime->GetEngine().SendApplicationPause(false);
    EXPECT_EQ(Shown("PausePanel"), phase.pausesOnReturn);
    if (phase.pausesOnReturn) {
      EXPECT_EQ(TimeScale(), 0.0f);
      EXPECT_TRUE(stage::State().pauseFlg);
      EXPECT_FALSE(Shown("PauseButton"));
    } else {
      EXPECT_EQ(TimeScale(), scale);
    }
  }
}

TEST_F(Controls, RestartRunsTheSameStageFromItsStartAndKeepsTheWoodBridgeFlag) {
  EnterAndStart("Stage1");
  input.accel = {0.0f, -0.2f, -0.8f};
  Frames(40);
  // After 40 frames the track is well under way, so a restart shows as a smaller playback time.
  const double trackTime = Music().PlaybackTime();
  // Set by hand, as the ball touches no bridge here; the last check finds it unchanged after the
  // reload.
  stage::SetOnWoodBridge(true);
  Click("PauseButton");
  Click("RestartButton");
  EXPECT_EQ(TimeScale(), 1.0f);
  Frames(1);
  EXPECT_EQ(SceneName(), "Stage1");
  EXPECT_LT(Music().PlaybackTime(), trackTime) << "the stage track starts again";
  EXPECT_EQ(Music().Clip(), MusicPlayer::instance->BGM2);
  // The first frame brought in the new scene; its start sequence is checked after a second one.
  Frames(1);
  EXPECT_TRUE(Shown("FadeImage")) << "the start sequence runs again";
  EXPECT_TRUE(Shown("ReadyPanel"));
  EXPECT_TRUE(stage::State().pauseFlg);
  EXPECT_EQ(Ball().GetTransform().Position(), (Vec3{0, 0.5f, 0})) << "no checkpoints";
  EXPECT_TRUE(stage::State().isWoodBridge);
}

TEST_F(Controls, BackToTheTitleRestartsTheTitleTrackAndClearsTheSuspension) {
  EnterAndStart("Stage1");
  stage::SetOnWoodBridge(true);
  Click("PauseButton");
  Click("BackMenuButton");
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_FALSE(stage::State().pauseFlg);
  // Unlike a restart, going back to the title clears this flag, and does so at the press, before
  // the scene changes.
  EXPECT_FALSE(stage::State().isWoodBridge);
  Frames(1);
  EXPECT_EQ(SceneName(), "Title");
  EXPECT_EQ(Music().Clip(), MusicPlayer::instance->BGM1);
  EXPECT_TRUE(Music().IsPlaying());
  // Only one frame, about 0.02 s, has passed since the press, so a track that had run on would be
  // over this limit.
  EXPECT_LT(Music().PlaybackTime(), 0.1);
}

TEST_F(Controls, BackToTheTitleFromTheStageSelectScreenLeavesTheMusicAlone) {
  // Lets the title track run for half a second, so that a restart would be seen as a drop in
  // playback time.
  Frames(30);
  const double trackTime = Music().PlaybackTime();
  // No stage is loaded, so the component is put on a bare object and its action is called
  // directly.
  GameObject& holder = runtime->GetEngine().CreateObject("Back");
  holder.AddComponent<BackMenuButton>().StageSelectToTitleAction();
  Frames(1);
  EXPECT_EQ(SceneName(), "Title");
  EXPECT_EQ(Music().Clip(), MusicPlayer::instance->BGM1);
  EXPECT_GT(Music().PlaybackTime(), trackTime);
}

}  // namespace
}  // namespace tb::test
