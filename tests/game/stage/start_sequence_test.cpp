// SPDX-License-Identifier: MIT
// A stage starts suspended: it fades in, waits for the first touch, then releases the ball.
#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/render/device_settings.h"
#include "platform/ui/ui.h"
#include "stage/game_controller.h"
#include "stage/stage_state.h"
#include "stage_fixture.h"

namespace tb::test {
namespace {

using StartSequence = StageTest;

// A single frame after Enter is enough for the set-up, so a player never sees the controls of a
// later phase while the stage fades in.
TEST_F(StartSequence, FirstFrameBindsTheUiHidesTheControlsAndKeepsTheReadyPanel) {
  LogLines log;
  Enter("Stage1");
  Frames(1);
  EXPECT_FALSE(stage::State().startFlg);
  EXPECT_TRUE(stage::State().pauseFlg);
  EXPECT_TRUE(Shown("ReadyPanel"));
  for (const char* hidden :
       {"PausePanel", "PauseButton", "WinText", "NextStageButton", "ContinueText", "ContinueButton"}) {
    EXPECT_FALSE(Shown(hidden)) << hidden;
  }
  EXPECT_EQ(stage::State().ui.pausePanel->Name(), "PausePanel") << "bound although it is hidden now";
  // Stage1 has no ending panel, so this reference stays empty, and the log line below is written
  // once for the same reason.
  EXPECT_FALSE(stage::State().ui.endingPanel);
  EXPECT_EQ(log.Count("OK, this scene is not Ending"), 1);
  EXPECT_EQ(device::SleepTimeout(), device::kSleepNever);
}

TEST_F(StartSequence, TheFadeEndsAfter34FramesAndOnlyThenDoesATouchReleaseTheBall) {
  Enter("Stage1");
  const Vec3 placed = Ball().GetTransform().Position();
  input.accel = {0.4f, 0.0f, -0.8f};  // tilted hard: a free ball would roll away
  input.touches = 1;                  // touching all through the fade does nothing
  // Stops one frame short of the fade's end, where the image still has an opacity of about 0.01.
  Frames(33);
  EXPECT_FALSE(stage::State().startFlg);
  EXPECT_TRUE(stage::State().pauseFlg);
  EXPECT_TRUE(Shown("ReadyPanel"));
  EXPECT_TRUE(Shown("FadeImage"));
  EXPECT_TRUE(BallBody().IsKinematic());
  const float opacity = scene::Find("FadeImage")->GetComponent<Image>()->color.a;
  EXPECT_NEAR(opacity, 0.01f, 1e-4f);

  // Lifted before the last fade frame; a finger still down could release the ball at once and hide
  // the waiting state.
  input.touches = 0;
  Frames(1);
  // startFlg is true only between the end of the fade and the first touch, so it is false both
  // before and after the wait.
  EXPECT_TRUE(stage::State().startFlg) << "the 34th frame ends the fade";
  EXPECT_FALSE(Shown("FadeImage")) << "the fade image removes itself";
  Frames(30);
  EXPECT_TRUE(stage::State().startFlg) << "still waiting without a touch";
  EXPECT_TRUE(Shown("ReadyPanel"));
  // The hard tilt is still applied, so an unmoved ball shows that the hold works and not that
  // there was nothing to push it.
  EXPECT_EQ(Ball().GetTransform().Position(), placed) << "frozen where the designer put it";

  input.touches = 1;
  Frames(1);
  EXPECT_FALSE(stage::State().startFlg);
  EXPECT_FALSE(stage::State().pauseFlg);
  EXPECT_FALSE(Shown("ReadyPanel"));
  EXPECT_TRUE(Shown("PauseButton"));
  EXPECT_FALSE(BallBody().IsKinematic());
  EXPECT_FALSE(Shown("StartManager")) << "the gate works once";
  Frames(20);
  EXPECT_GT(Distance(Ball().GetTransform().Position(), placed), 0.1f) << "the tilt now rolls the ball";
}

TEST_F(StartSequence, ATouchHeldSinceTheFadeStartsPlayAsSoonAsTheFadeEnds) {
  Enter("Stage1");
  // Held from before the first frame and never lifted: the gate accepts a finger that is already
  // down and does not need a new touch.
  input.touches = 1;
  Frames(34);
  if (stage::State().pauseFlg) Frames(1);  // the gate may tick before the fade in that frame
  EXPECT_FALSE(stage::State().pauseFlg);
  EXPECT_FALSE(BallBody().IsKinematic());
}

}  // namespace
}  // namespace tb::test
