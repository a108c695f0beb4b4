// SPDX-License-Identifier: MIT
// The menus and the stage frame as a player goes through them: the splash leads to the title, the
// title's panels open and close, a stage pauses, restarts and returns to the title, a fall leads
// through the ad to the Continue offer, and the autopilot clears Stage 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "content_support.h"

namespace tb::test {
namespace {

using nlohmann::json;

json Click(int frame, const std::string& name) { return {{"frame", frame}, {"click", name}}; }
json Touch(int frame, int count) { return {{"frame", frame}, {"touch", count}}; }

bool Active(const SimRun& run, const std::string& name, int frame) {
  const json dump = run.Dump(name, frame);
  return dump.is_object() && dump.value("active", false);
}

TEST(MenuFlow, SplashMovesOnToTheTitleWhoseStartOpensTheStageSelectWhoseFirstButtonLoadsStage1) {
  ContentRun run;
  // Splash waits 2.5 s (150 frames); the stage loads in the background, so give it time.
  const auto sim = run.Sim("Splash", 2500, {Click(170, "StartBtn"), Click(200, "Stage1Btn")});
  ASSERT_EQ(sim.tool.exitCode, 0) << sim.tool.output;
  EXPECT_EQ(sim.ScenesLoaded(), (std::vector<std::string>{"Splash", "Title", "StageSelect", "Stage1"}))
      << sim.tool.output;
  EXPECT_EQ(sim.FrameOfLoad("Title"), 151) << "2.5 s of splash at 60 frames a second";
}

TEST(MenuFlow, TitlePanelsOpenAndCloseAndTheMusicSwitchIsStored) {
  ContentRun run;
  const auto sim = run.Sim("Title", 90,
                           {Click(10, "OptionsBtn"),
                            Click(20, "BGMSwitchBtn"),
                            Click(30, "BackBtn"),
                            Click(50, "HowToPlayBtn"),
                            {{"frame", 70}, {"pointer", {{"x", 20}, {"y", 20}, {"down", true}}}},
                            {{"frame", 72}, {"pointer", {{"x", 20}, {"y", 20}, {"down", false}}}}},
                           {"MainPanel", "OptionsPanel", "HowToPlayPanel"});
  ASSERT_EQ(sim.tool.exitCode, 0) << sim.tool.output;
  EXPECT_EQ(sim.ProblemLines(), std::vector<std::string>{}) << sim.tool.output;
  struct Expect {
    int frame;
    bool main, options, howTo;
  };
  for (const Expect& e : {Expect{5, true, false, false}, Expect{25, false, true, false}, Expect{40, true, false, false},
                          Expect{60, false, false, true}, Expect{80, true, false, false}}) {
    EXPECT_EQ(Active(sim, "MainPanel", e.frame), e.main) << "frame " << e.frame;
    EXPECT_EQ(Active(sim, "OptionsPanel", e.frame), e.options) << "frame " << e.frame;
    EXPECT_EQ(Active(sim, "HowToPlayPanel", e.frame), e.howTo) << "frame " << e.frame;
  }
  const auto stored = run.Tool({"prefs", "get", "BGMMute", "--data-dir", (run.Dir() / "data").string()});
  EXPECT_EQ(stored.exitCode, 0) << stored.output;
  EXPECT_EQ(stored.output.substr(0, 2), "1\n") << "the music switch turned music off: " << stored.output;
}

TEST(MenuFlow, TheOptionsAboutPageOpensInPlaceOfTheOptionsAndGoesBack) {
  ContentRun run;
  const auto sim = run.Sim("Title", 60, {Click(10, "OptionsBtn"), Click(20, "AboutBtn"), Click(40, "AboutBackBtn")},
                           {"OptionsBox", "AboutBox"});
  ASSERT_EQ(sim.tool.exitCode, 0) << sim.tool.output;
  EXPECT_EQ(sim.ProblemLines(), std::vector<std::string>{}) << sim.tool.output;
  for (const auto& [frame, options, about] : {std::tuple{15, true, false}, {30, false, true}, {50, true, false}}) {
    EXPECT_EQ(Active(sim, "OptionsBox", frame), options) << "frame " << frame;
    EXPECT_EQ(Active(sim, "AboutBox", frame), about) << "frame " << frame;
  }
}

// A stage started directly (a replay watched in the window, `tiltball --scene StageN`) plays its own
// track, not the menu's: the music player's first frame leaves the stage's choice alone.
TEST(StageFrame, AStageStartedDirectlyPlaysItsOwnTrack) {
  const ContentRun run;
  const SimRun sim = run.Sim("Stage7", 3, {}, {"MusicPlayer"});
  ASSERT_EQ(sim.tool.exitCode, 0) << sim.tool.output;
  const nlohmann::json dump = sim.Dump("MusicPlayer", 3);
  ASSERT_FALSE(dump.is_null()) << sim.tool.output;
  EXPECT_EQ(dump["components"]["AudioOutput"]["clip"], dump["components"]["MusicPlayer"]["BGM3"]);
  EXPECT_EQ(dump["components"]["AudioOutput"]["playing"], true);
}

TEST(StageFrame, PauseResumeRestartAndBackToTheTitle) {
  ContentRun run;
  // The fade-in takes 34 frames; the first touch after it starts the stage.
  const auto sim = run.Sim("Stage1", 400,
                           {Touch(40, 1), Touch(42, 0), Click(60, "PauseButton"), Click(70, "ResumeButton"),
                            Click(80, "PauseButton"), Click(90, "RestartButton"),
                            // the restarted stage: start it again, pause, leave for the title
                            Touch(150, 1), Touch(152, 0), Click(170, "PauseButton"), Click(180, "BackMenuButton")},
                           {"PausePanel", "globals"});
  ASSERT_EQ(sim.tool.exitCode, 0) << sim.tool.output;
  EXPECT_EQ(sim.ProblemLines(), std::vector<std::string>{}) << sim.tool.output;
  EXPECT_EQ(sim.ScenesLoaded(), (std::vector<std::string>{"Stage1", "Stage1", "Title"})) << sim.tool.output;
  auto timeScale = [&](int frame) {
    for (const auto& line : sim.trace) {
      if (line.value("frame", -1) == frame && line.contains("timeScale")) return line["timeScale"].get<double>();
    }
    return -1.0;
  };
  EXPECT_TRUE(Active(sim, "PausePanel", 65));
  EXPECT_EQ(timeScale(65), 0.0);
  EXPECT_FALSE(Active(sim, "PausePanel", 75));
  EXPECT_EQ(timeScale(75), 1.0);
  EXPECT_EQ(timeScale(200), 1.0) << "the title runs at time scale 1";
}

TEST(StageFrame, AFallDarkensThePanelShowsTheAdThenOffersContinueWhichRestartsTheStage) {
  // FailEdge: the stage frame on a 4 m floor over a fail zone; the local ad closes at once.
  ContentRun run(ContentData());
  const auto sim = run.Sim("FailEdge", 480,
                           {Touch(40, 1),
                            {{"frame", 42}, {"touch", 0}, {"axes", {{"Horizontal", 1}}}},
                            Click(420, "AdCloseBtn"),
                            Click(430, "ContinueButton")},
                           {"ContinueButton", "GameOverPanel"});
  ASSERT_EQ(sim.tool.exitCode, 0) << sim.tool.output;
  EXPECT_EQ(sim.ProblemLines(), std::vector<std::string>{}) << sim.tool.output;
  EXPECT_EQ(sim.ScenesLoaded(), (std::vector<std::string>{"FailEdge", "FailEdge"})) << "continue reloads the stage";
  const auto ads = std::count_if(sim.trace.begin(), sim.trace.end(),
                                 [](const json& line) { return line.value("event", "") == "ad"; });
  EXPECT_EQ(ads, 1) << "one interstitial between the fall and the offer";
  EXPECT_FALSE(Active(sim, "ContinueButton", 300));
  EXPECT_TRUE(Active(sim, "ContinueButton", 415));
  const json panel = sim.Dump("GameOverPanel", 415);
  ASSERT_TRUE(panel.is_object());
  EXPECT_GE(panel["components"]["Image"]["color"][3].get<double>(), 0.75) << "the fail panel darkened";
  EXPECT_FALSE(Active(sim, "ContinueButton", 470)) << "the reloaded stage hides the offer again";
}

TEST(StageFrame, TheAutopilotClearsStage1AlongItsRouteWithinFortySeconds) {
  ContentRun run;
  const auto data = (run.Dir() / "data").string();
  const auto result = run.Tool({"autoplay", "--scene", "Stage1", "--data-dir", data});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto at = result.output.find("goal in ");
  ASSERT_NE(at, std::string::npos) << result.output;
  EXPECT_LT(std::stod(result.output.substr(at + 8)), 40.0) << "a first stage is short: " << result.output;
  const auto stored = run.Tool({"prefs", "get", "Stage1ClearKEY", "--data-dir", data});
  EXPECT_EQ(stored.exitCode, 0) << stored.output;
  EXPECT_EQ(stored.output.substr(0, 2), "1\n") << stored.output;
}

}  // namespace
}  // namespace tb::test
