// SPDX-License-Identifier: MIT
// Keys and controller buttons on the game's own screens: Back (Esc, B) pauses, resumes and goes
// back from a menu panel; Restart (R, Y) restarts a stage from play or the pause menu; the focus
// moves between a screen's buttons and a press at the pointer (Enter, A) presses the focused one.
#include <gtest/gtest.h>

#include "content_support.h"

namespace tb::test {
namespace {

using nlohmann::json;

json Command(int frame, const char* name) { return {{"frame", frame}, {"command", name}}; }
json Touch(int frame, int count) { return {{"frame", frame}, {"touch", count}}; }
// Enter or A: a press and release where the pointer stands.
std::vector<json> Enter(int frame) { return {Touch(frame, 1), Touch(frame + 2, 0)}; }

bool Active(const SimRun& run, const std::string& name, int frame) {
  const json dump = run.Dump(name, frame);
  return dump.is_object() && dump.value("active", false);
}

double TimeScale(const SimRun& run, int frame) {
  for (const auto& line : run.trace) {
    if (line.value("frame", -1) == frame && line.contains("timeScale")) return line["timeScale"].get<double>();
  }
  return -1.0;
}

TEST(Keys, BackPausesAndResumesAStageAndRestartStartsItAgainFromPlayOrThePauseMenu) {
  ContentRun run;
  const auto sim = run.Sim("Stage1", 400,
                           {Command(20, "back"), Command(25, "restart"),  // waiting: neither does anything
                            Touch(40, 1), Touch(42, 0), Command(60, "back"), Command(70, "back"), Command(80, "back"),
                            Command(90, "restart"),                                  // from the pause menu
                            Touch(150, 1), Touch(152, 0), Command(170, "restart")},  // from play
                           {"PausePanel"});
  ASSERT_EQ(sim.tool.exitCode, 0) << sim.tool.output;
  EXPECT_EQ(sim.ProblemLines(), std::vector<std::string>{}) << sim.tool.output;
  EXPECT_EQ(sim.ScenesLoaded(), (std::vector<std::string>{"Stage1", "Stage1", "Stage1"})) << sim.tool.output;
  EXPECT_FALSE(Active(sim, "PausePanel", 30)) << "Back while waiting for the first touch";
  EXPECT_TRUE(Active(sim, "PausePanel", 65));
  EXPECT_EQ(TimeScale(sim, 65), 0.0);
  EXPECT_FALSE(Active(sim, "PausePanel", 75));
  EXPECT_EQ(TimeScale(sim, 75), 1.0);
  EXPECT_TRUE(Active(sim, "PausePanel", 85));
  EXPECT_EQ(TimeScale(sim, 95), 1.0) << "the restarted stage runs";
}

TEST(Keys, BackLeavesTheOptionsAndHowToPlayPanelsAndTheStageSelectScreen) {
  ContentRun run;
  const auto sim = run.Sim("Title", 120,
                           {{{"frame", 2}, {"click", "OptionsBtn"}},
                            {{"frame", 3}, {"click", "PlayOptionsBtn"}},
                            Command(5, "back"),  // the tilt page back to the options page
                            {{"frame", 10}, {"click", "OptionsBtn"}},
                            Command(20, "back"),
                            {{"frame", 30}, {"click", "HowToPlayBtn"}},
                            Command(40, "back"),
                            {{"frame", 50}, {"click", "StartBtn"}},
                            Command(80, "back")},
                           {"MainPanel", "OptionsPanel", "HowToPlayPanel", "PlayOptionsBox", "OptionsBox"});
  ASSERT_EQ(sim.tool.exitCode, 0) << sim.tool.output;
  EXPECT_TRUE(Active(sim, "PlayOptionsBox", 4));
  EXPECT_FALSE(Active(sim, "PlayOptionsBox", 7));
  EXPECT_TRUE(Active(sim, "OptionsBox", 7));
  EXPECT_TRUE(Active(sim, "OptionsPanel", 15));
  EXPECT_TRUE(Active(sim, "MainPanel", 25));
  EXPECT_FALSE(Active(sim, "OptionsPanel", 25));
  EXPECT_TRUE(Active(sim, "HowToPlayPanel", 35));
  EXPECT_FALSE(Active(sim, "HowToPlayPanel", 45));
  EXPECT_TRUE(Active(sim, "MainPanel", 45));
  EXPECT_EQ(sim.ScenesLoaded(), (std::vector<std::string>{"Title", "StageSelect", "Title"})) << sim.tool.output;
}

// The title's main panel from the keyboard alone: the first move takes the top button, a move down
// the next one, and Enter presses the focused button (here Options).
TEST(Keys, TheFocusMovesBetweenButtonsAndAPressAtThePointerPressesTheFocusedOne) {
  ContentRun run;
  std::vector<json> input = {Command(10, "down"), Command(20, "down")};
  for (const json& line : Enter(30)) input.push_back(line);
  const auto sim = run.Sim("Title", 60, input, {"OptionsPanel", "MainPanel", "StartBtn", "OptionsBtn"});
  ASSERT_EQ(sim.tool.exitCode, 0) << sim.tool.output;
  EXPECT_EQ(sim.ScenesLoaded(), std::vector<std::string>{"Title"}) << "Start was not pressed";
  EXPECT_TRUE(Active(sim, "OptionsPanel", 40)) << "Enter pressed the focused Options button";
  EXPECT_FALSE(Active(sim, "MainPanel", 40));
}

}  // namespace
}  // namespace tb::test
