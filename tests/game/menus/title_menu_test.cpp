// SPDX-License-Identifier: MIT
// The title menu: its three panels, the how-to-play panel closing on the next press, and the
// two ways out (the stage select screen, stage 1).
#include "game_test_support.h"
#include "menus/title_menu_controller.h"
#include "platform/audio/audio.h"
#include "platform/render/device_settings.h"
#include "platform/ui/ui.h"

namespace tb::test {
namespace {

class TitleMenu : public GameScenario {
 protected:
  void Open() {
    Boot("Title");
    Step();
  }
  // Which panel shows: "main", "options", "howToPlay", or a list when several do.
  std::string Shown() {
    std::string shown;
    auto add = [&](const ObjectRef& panel, const char* name) {
      if (panel && panel->ActiveSelf()) shown += (shown.empty() ? "" : "+") + std::string(name);
    };
    add(TitleMenuController::mainPanel, "main");
    add(TitleMenuController::optionsPanel, "options");
    add(TitleMenuController::howToPlayPanel, "howToPlay");
    return shown;
  }
  // A spot on the screen with no button on any panel.
  static constexpr Vec2 kEmptySpot{100, 1800};
};

TEST_F(TitleMenu, OpensOnTheMainPanelAndSetsTheDisplayPacing) {
  Boot("Title");
  // The scene shows all three panels (they must be findable); the menu picks one.
  EXPECT_TRUE(Object("OptionsPanel").ActiveSelf());
  Step();
  EXPECT_EQ(Shown(), "main");
  EXPECT_FALSE(TitleMenuController::howToPlayFlg);
  EXPECT_EQ(device::TargetFrameRate(), 60);
  EXPECT_EQ(device::VSyncCount(), 1);
}

TEST_F(TitleMenu, OptionsPanelIgnoresPressesBesideItsButtonsAndBackReturns) {
  Open();
  pointer.Tap(ScreenPoint("OptionsBtn"));
  Step(2);  // a quick tap's release, the click, comes a frame after its press
  EXPECT_EQ(Shown(), "options");
  pointer.Tap(kEmptySpot);
  Step(3);
  EXPECT_EQ(Shown(), "options");
  pointer.Tap(ScreenPoint("BackBtn"));
  Step(2);
  EXPECT_EQ(Shown(), "main");
}

TEST_F(TitleMenu, HowToPlayClosesOnTheNextPressGoingDownNotOnTheOneThatOpenedIt) {
  Open();
  const Vec2 button = ScreenPoint("HowToPlayBtn");
  pointer.Press(button);
  Step();
  EXPECT_EQ(Shown(), "main") << "buttons fire on release";
  pointer.Release(button);
  Step();
  EXPECT_EQ(Shown(), "howToPlay");
  EXPECT_TRUE(TitleMenuController::howToPlayFlg);
  Step(5);
  EXPECT_EQ(Shown(), "howToPlay");

  pointer.Press(kEmptySpot);
  Step();
  EXPECT_EQ(Shown(), "main");
  EXPECT_FALSE(TitleMenuController::howToPlayFlg);
  pointer.Release(kEmptySpot);
  Step();
  EXPECT_EQ(Shown(), "main");
}

TEST_F(TitleMenu, AQuickTapThatOpensHowToPlayDoesNotCloseItInTheSameFrame) {
  Open();
  pointer.Tap(ScreenPoint("HowToPlayBtn"));  // down and up within one frame
  Step(2);                                   // the release, and so the click, is reported a frame after the press
  EXPECT_EQ(Shown(), "howToPlay");
  Step(2);
  EXPECT_EQ(Shown(), "howToPlay");
  pointer.Tap(kEmptySpot);
  Step();
  EXPECT_EQ(Shown(), "main");
}

TEST_F(TitleMenu, APressHeldFromBeforeTheOpeningDoesNotCloseHowToPlay) {
  Open();
  pointer.Press(kEmptySpot);
  Step();
  ASSERT_TRUE(ui::Click("HowToPlayBtn"));
  Step(10);  // the press is held all along
  EXPECT_EQ(Shown(), "howToPlay");
  pointer.Release(kEmptySpot);
  Step();
  EXPECT_EQ(Shown(), "howToPlay");
  pointer.Press(kEmptySpot);
  Step();
  EXPECT_EQ(Shown(), "main");
}

TEST_F(TitleMenu, StartOpensTheStageSelectScreenWithTheTitleMusicPlayingOn) {
  Open();
  Step(10);
  ASSERT_TRUE(Music().IsPlaying());
  ASSERT_TRUE(Music().Clip());
  EXPECT_EQ(Music().Clip()->Name(), "sounds/menu.wav");
  const double before = Music().PlaybackTime();
  ASSERT_TRUE(ui::Click("StartBtn"));
  Step();
  EXPECT_EQ(SceneName(), "StageSelect");
  Step(10);
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_EQ(Music().Clip()->Name(), "sounds/menu.wav");
  EXPECT_GT(Music().PlaybackTime(), before) << "the track goes on rather than starting again";
}

TEST_F(TitleMenu, StartButtonGoesStraightToStageOne) {
  Open();
  ASSERT_TRUE(ui::Click("PlayStage1Btn"));
  Step();
  EXPECT_EQ(SceneName(), "Stage1");
}

}  // namespace
}  // namespace tb::test
