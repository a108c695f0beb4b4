// SPDX-License-Identifier: MIT
// The whole game headless, as a player goes through it: the splash, the title, the stage select
// screen, every stage cleared by its solution replay and the next-stage control, the ending and
// back to the title; and once more with a fall and Continue on the way. The progress record and
// the stage select screen's unlocks are checked as they change.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "persistent_managers.h"
#include "platform/core/engine.h"
#include "platform/input/input_device.h"
#include "platform/input/input_system.h"
#include "platform/prefs/prefs.h"
#include "platform/runtime/runtime.h"
#include "platform/services/interstitial_overlay.h"
#include "platform/ui/button.h"
#include "platform/ui/ui.h"
#include "replay/final_state.h"
#include "replay/replay_player.h"
#include "replay/replay_text.h"
#include "replay/run_tracker.h"

namespace tb::replay {
namespace {

namespace fs = std::filesystem;

std::string Stage(int n) { return "Stage" + std::to_string(n); }
fs::path SolutionFile(int n) { return fs::path(TILTBALL_SOLUTIONS) / (Stage(n) + ".replay"); }

// What is still missing for the whole game to be played through ("" when nothing is).
std::string Missing() {
  std::string missing;
  for (int n = 1; n <= 25; ++n) {
    if (!fs::exists(fs::path(TILTBALL_SCENES) / (Stage(n) + ".json")))
      missing += " scene " + Stage(n);
    else if (!fs::exists(SolutionFile(n)))
      missing += " solution " + Stage(n);
  }
  return missing;
}

// The input the game gets: a solution replay while one plays, else a device at rest with
// whatever tilt or touch the journey sets.
class JourneyInput : public input::InputSource {
 public:
  void Poll(input::InputDevice& device, const input::InputFrame& frame) override {
    if (player && player->Started() && !player->Finished()) {
      player->Poll(device, frame);
      return;
    }
    device.SetAcceleration(accel);
    device.SetTouchCount(touches);
  }
  ReplayPlayer* player = nullptr;
  Vec3 accel = input::kRestAcceleration;
  int touches = 0;
};

class WholeGame : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = Missing(); !missing.empty()) GTEST_SKIP() << "not there yet:" << missing;
    test::ForgetPersistentManagers();
    RuntimeOptions options;
    options.memoryPrefs = true;
    std::string error;
    runtime = Runtime::Create(options, &error);
    ASSERT_TRUE(runtime) << error;
    runtime->SetInputSource(&input);
    tracker = std::make_unique<RunTracker>(Game(), runtime->Input(), TrackerOptions{});
    Game().AddSystem(tracker.get());
    ASSERT_EQ(runtime->Start("Splash"), "");
  }
  void TearDown() override {
    if (!runtime) return;
    if (player) Game().RemoveSystem(player.get());
    Game().RemoveSystem(tracker.get());
    runtime->SetInputSource(nullptr);
    runtime.reset();
  }

  tb::Engine& Game() { return runtime->GetEngine(); }
  const std::string& Scene() { return Game().ActiveSceneName(); }

  // Frames until the scene is `name`; stage loads happen on a loader thread, so real time passes
  // between frames. Ads are closed as a player closes them.
  bool UntilScene(const std::string& name, int maxFrames = 2000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = 0; i < maxFrames && Scene() != name && std::chrono::steady_clock::now() < deadline; ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return Scene() == name;
  }
  void Step() {
    runtime->Step(input.player ? input.player->FrameSeconds() : 1.0 / 60);
    CloseAds();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Step();
  }
  void CloseAds() {
    if (GameObject* ad = Game().Find(services::kInterstitialObject)) {
      if (auto* overlay = ad->GetComponent<services::InterstitialOverlay>()) overlay->Close();
    }
  }
  void Press(std::string_view button) {
    CloseAds();
    Step();  // the closed ad goes at the end of a frame
    ASSERT_TRUE(ui::Click(button)) << "cannot press " << button << " in " << Scene();
  }
  // The next stage that takes over is played by its solution.
  void Arm(int stage) {
    Replay solution;
    std::string error;
    ASSERT_TRUE(ReadFile(SolutionFile(stage), solution, error)) << error;
    if (player) Game().RemoveSystem(player.get());
    player = std::make_unique<ReplayPlayer>(std::move(solution));
    Game().AddSystem(player.get());
    input.player = player.get();
  }
  // Plays the armed solution to its end: the stage must be cleared (or its ending started).
  void PlayThrough(int stage) {
    // The stage takes over (a reload of the same stage too) and the solution starts with it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!player->Started() && std::chrono::steady_clock::now() < deadline) {
      Step();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(player->Started()) << "in " << Scene() << " instead of " << Stage(stage);
    while (!player->Finished()) Step();
    input.player = nullptr;
    if (stage < 25) {
      EXPECT_TRUE(goal.Get()) << Stage(stage) << " is not cleared by its solution";
      EXPECT_EQ(prefs::GetInt(Stage(stage) + "ClearKEY", 0), 1) << Stage(stage);
      EXPECT_GT(BestTime(stage), 0.0) << Stage(stage);
    } else {
      EXPECT_TRUE(ending.Get()) << "the last stage's goal starts the ending";
    }
  }
  // Which of the stage buttons 2..25 can be pressed, as "1" / "0" per button.
  std::string Unlocks() {
    std::string open;
    for (int n = 2; n <= 25; ++n) {
      GameObject* button = Game().Find(Stage(n) + "Btn");
      open += button && button->GetComponent<Button>()->interactable ? '1' : '0';
    }
    return open;
  }
  static std::string OpenUpTo(int last) {
    std::string open;
    for (int n = 2; n <= 25; ++n) open += n <= last ? '1' : '0';
    return open;
  }
  void ToStageSelect() {
    ASSERT_TRUE(UntilScene("Title")) << "the splash leads to the title";
    Frames(2);
    Press("StartBtn");
    ASSERT_TRUE(UntilScene("StageSelect"));
    Frames(2);
  }
  // From the cleared stage before `from`: the next-stage control, and each solution in turn.
  void NextStages(int from, int to = 25) {
    for (int n = from; n <= to; ++n) {
      Arm(n);
      Press("NextStageButton");
      PlayThrough(n);
      if (HasFatalFailure()) return;
    }
  }
  // Stage 2 is lost once: the ball is released and tilted hard forward until it falls; the
  // Continue offer starts the stage again, and its solution clears it.
  void FallAndContinueInStage2() {
    Press("NextStageButton");
    ASSERT_TRUE(UntilScene("Stage2"));
    Release();
    input.accel = {0.0f, 0.4f, -0.917f};
    for (int i = 0; i < 60 * 30 && !gameover.Get(); ++i) Step();
    ASSERT_TRUE(gameover.Get()) << "the ball falls off stage 2";
    input.accel = input::kRestAcceleration;
    for (int i = 0; i < 60 * 10 && !Game().Find("ContinueButton"); ++i) Step();
    ASSERT_TRUE(Game().Find("ContinueButton")) << "the Continue offer follows the fall";
    EXPECT_EQ(Game().TimeScale(), 0.0f);
    EXPECT_EQ(prefs::GetInt("Stage2ClearKEY", 0), 0) << "a fall records nothing";
    Arm(2);
    Press("ContinueButton");
    PlayThrough(2);
  }
  // The next stage opens; the player releases the ball, pauses, goes back to the title through
  // the pause menu, and into the stage select screen.
  void NextStageThenBackToStageSelect(int next) {
    Press("NextStageButton");
    ASSERT_TRUE(UntilScene(Stage(next)));
    Release();
    Press("PauseButton");
    Frames(1);
    Press("BackMenuButton");
    ASSERT_TRUE(UntilScene("Title"));
    Frames(2);
    Press("StartBtn");
    ASSERT_TRUE(UntilScene("StageSelect"));
    Frames(2);
  }
  // Waits for the fade-in and touches once.
  void Release() {
    for (int i = 0; i < 600 && !start.Get(); ++i) Step();
    input.touches = 1;
    Step();
    input.touches = 0;
    Step();
  }
  void EndingToTitleAndEverythingOpen() {
    ASSERT_TRUE(UntilScene("Ending", 60 * 20)) << "the ending follows the last goal";
    ASSERT_TRUE(UntilScene("Title", 60 * 120)) << "the end roll returns to the title";
    for (int n = 1; n <= 24; ++n) EXPECT_EQ(prefs::GetInt(Stage(n) + "ClearKEY", 0), 1) << Stage(n);
    Frames(2);
    Press("StartBtn");
    ASSERT_TRUE(UntilScene("StageSelect"));
    Frames(2);
    EXPECT_EQ(Unlocks(), OpenUpTo(25));
  }

  JourneyInput input;
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<RunTracker> tracker;
  std::unique_ptr<ReplayPlayer> player;
  StaticFlag goal{"Player.goalFlg"};
  StaticFlag ending{"Player.endingFlg"};
  StaticFlag gameover{"Player.gameoverFlg"};
  StaticFlag start{"GameController.startFlg"};
};

TEST_F(WholeGame, FromTheSplashThroughEveryStageToTheEndingAndBack) {
  ToStageSelect();
  EXPECT_EQ(Unlocks(), OpenUpTo(1)) << "a first start has only stage 1 open";
  Arm(1);
  Press("Stage1Btn");
  PlayThrough(1);
  NextStages(2, 12);
  ASSERT_FALSE(HasFatalFailure());
  // Half way: back to the stage select screen, which opens what has been cleared; stage 13 is
  // chosen there.
  NextStageThenBackToStageSelect(13);
  EXPECT_EQ(Unlocks(), OpenUpTo(13));
  Arm(13);
  Press("Stage13Btn");
  PlayThrough(13);
  NextStages(14);
  ASSERT_FALSE(HasFatalFailure());
  EndingToTitleAndEverythingOpen();
}

TEST_F(WholeGame, AFallAndContinueOnTheWay) {
  ToStageSelect();
  Arm(1);
  Press("Stage1Btn");
  PlayThrough(1);
  FallAndContinueInStage2();
  NextStages(3);
  ASSERT_FALSE(HasFatalFailure());
  EndingToTitleAndEverythingOpen();
}

}  // namespace
}  // namespace tb::replay
