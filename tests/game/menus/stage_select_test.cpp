// SPDX-License-Identifier: MIT
// The stage select screen: which buttons the progress record opens, and a press loading its stage
// behind the progress bar.
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "game_test_support.h"
#include "menus/stage_select_loading.h"
#include "platform/audio/audio.h"
#include "platform/ui/ui.h"

namespace tb::test {
namespace {

struct RecordCase {
  const char* what;
  std::map<std::string, int> record;
  std::set<int> open;  // buttons among 2..25 that can be pressed
};

std::set<int> Range(int first, int last) {
  std::set<int> numbers;
  for (int n = first; n <= last; ++n) numbers.insert(n);
  return numbers;
}

std::map<std::string, int> AllClearedUpTo(int last) {
  std::map<std::string, int> record;
  for (int n = 1; n <= last; ++n) record["Stage" + std::to_string(n) + "ClearKEY"] = 1;
  return record;
}

class StageSelectScreen : public GameScenario {};

TEST_F(StageSelectScreen, EachButtonOpensExactlyWhenTheStageBeforeItIsCleared) {
  const RecordCase cases[] = {
      {"first start", {}, {}},
      {"stage 1 cleared", {{"Stage1ClearKEY", 1}}, {2}},
      {"only stage 10 cleared", {{"Stage10ClearKEY", 1}}, {11}},
      {"any value but 0 counts", {{"Stage5ClearKEY", 7}, {"Stage8ClearKEY", -1}, {"Stage3ClearKEY", 0}}, {6, 9}},
      {"the last stage's flag opens nothing", {{"Stage25ClearKEY", 1}}, {}},
      {"stages 1 to 24 cleared", AllClearedUpTo(24), Range(2, 25)},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.what);
    Boot("StageSelect", WithPrefs(c.record));
    Step();

    for (int n = 2; n <= 25; ++n) {
      SCOPED_TRACE("button " + std::to_string(n));
      const std::string number = std::to_string(n);
      const bool open = c.open.count(n) > 0;
      EXPECT_EQ(Get<Button>("Stage" + number + "Btn").interactable, open);
      EXPECT_EQ(Get<Image>("Stage" + number + "Btn").sprite,
                LoadedSprite(open ? "ui/stage_open.png" : "ui/stage_locked.png"));
      EXPECT_EQ(Get<Text>("Text" + number).text, open ? number : "");
    }
    // Stage 1 is always open and keeps the look the scene gives it.
    EXPECT_TRUE(Get<Button>("Stage1Btn").interactable);
    EXPECT_EQ(Get<Image>("Stage1Btn").sprite, LoadedSprite("ui/stage_first.png"));
    EXPECT_EQ(Get<Text>("Text1").text, "1");
  }
}

TEST_F(StageSelectScreen, ALockedButtonIgnoresPresses) {
  Boot("StageSelect");
  Step();
  EXPECT_FALSE(ui::Click("Stage2Btn"));
  Step();
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_FALSE(GetEngine().Find("LoadingPanel")) << "the overlay stays hidden";
}

TEST(StageLoadingBar, IsFullOnceTheLoadReportsNinetyPercent) {
  const std::pair<float, float> table[] = {{0.0f, 0.0f}, {0.45f, 0.5f}, {0.9f, 1.0f}, {1.0f, 1.0f}};
  for (const auto& [progress, slider] : table) {
    EXPECT_FLOAT_EQ(StageSelectLoading::SliderValue(progress), slider) << "progress " << progress;
  }
}

// Reads the bar and the load after each frame's routines have run.
class BarProbe : public EngineSystem {
 public:
  void AfterTicks() override {
    if (!loading) return;
    GameObject* sliderObject = Engine::Current().Find("LoadingSlider");
    if (!sliderObject) return;
    frames.push_back({loading->Load().Progress(), sliderObject->GetComponent<Slider>()->value});
  }
  struct Frame {
    float progress;
    float slider;
  };
  StageSelectLoading* loading = nullptr;
  std::vector<Frame> frames;
};

TEST_F(StageSelectScreen, APressStopsTheMusicShowsTheOverlayAndTheBarFollowsTheLoad) {
  Boot("StageSelect", WithPrefs({{"Stage11ClearKEY", 1}}));
  Step();
  ASSERT_TRUE(Music().IsPlaying());
  pointer.Tap(ScreenPoint("Stage12Btn"));
  Step();  // the press goes down; its quick release is the next frame's
  BarProbe probe;
  probe.loading = &Get<StageSelectLoading>("Stage12Btn");
  GetEngine().AddSystem(&probe);
  Step();
  // The frame of the click: music off, overlay up, the load of Stage12 started and the bar set from
  // its first report (the scene authors the bar at 0.75).
  EXPECT_FALSE(Music().IsPlaying());
  EXPECT_TRUE(GetEngine().Find("LoadingPanel"));
  ASSERT_TRUE(probe.loading->Load().Valid());
  ASSERT_EQ(probe.frames.size(), 1u);
  EXPECT_LE(probe.frames[0].slider, StageSelectLoading::SliderValue(probe.frames[0].progress));
  EXPECT_LT(probe.frames[0].slider, 0.75f);

  const bool loaded = StepUntilScene("Stage12");
  GetEngine().RemoveSystem(&probe);
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(Music().IsPlaying()) << "the stage starts its own track";

  // Past 0.3 (the file parsed) the progress only moves on the game thread, so the value the
  // routine read is the one read here after it. The step to 0.3 itself comes from the loader
  // thread and may land between the routine and this probe, so a frame at 0.3 proves nothing.
  bool sawHalf = false;
  for (const auto& f : probe.frames) {
    if (f.progress <= 0.3f) continue;
    EXPECT_FLOAT_EQ(f.slider, StageSelectLoading::SliderValue(f.progress)) << "progress " << f.progress;
    sawHalf = sawHalf || std::abs(f.slider - 0.5f) < 1e-5f;
  }
  EXPECT_TRUE(sawHalf) << "a quarter of the stage built (progress 0.45) shows the bar half full";
}

// A button whose object is misnamed, and a stage whose file cannot be loaded, both leave the
// screen as it was: overlay hidden, every open button still there to press.
TEST_F(StageSelectScreen, ABadButtonNameOrAFailedLoadHidesTheOverlayAgain) {
  Boot("StageSelect", WithPrefs({{"Stage1ClearKEY", 1}, {"Stage11ClearKEY", 1}}));
  Step();
  Object("Stage1Btn").SetName("FirstStageBtn");
  ASSERT_TRUE(ui::Click("FirstStageBtn"));
  Step();
  EXPECT_FALSE(GetEngine().Find("LoadingPanel")) << "misnamed button: the overlay is down again";
  EXPECT_EQ(SceneName(), "StageSelect");

  // The test data has no Stage2 file: the load fails on the loader thread.
  ASSERT_TRUE(ui::Click("Stage2Btn"));
  for (int frame = 0; frame < 600 && GetEngine().Find("LoadingPanel"); ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Step();
  }
  EXPECT_FALSE(GetEngine().Find("LoadingPanel")) << "failed load: the overlay is down again";
  EXPECT_EQ(SceneName(), "StageSelect");

  ASSERT_TRUE(ui::Click("Stage12Btn")) << "the screen still answers";
  EXPECT_TRUE(StepUntilScene("Stage12"));
}

TEST_F(StageSelectScreen, StageOneIsAlwaysThereToLoad) {
  Boot("StageSelect");
  Step();
  ASSERT_TRUE(ui::Click("Stage1Btn"));
  EXPECT_TRUE(StepUntilScene("Stage1"));
}

}  // namespace
}  // namespace tb::test
