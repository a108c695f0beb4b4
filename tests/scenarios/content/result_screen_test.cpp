// SPDX-License-Identifier: MIT
// The result screen on the game's own Stage 1, reached by its solution: the ways on from it.
#include <gtest/gtest.h>

#include "content_support.h"
#include "replay/replay.h"
#include "replay/replay_text.h"

namespace tb::test {
namespace {

using nlohmann::json;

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

// A stage's solution as an input script (tilt and touches per frame), for runs that go on past
// the goal with clicks of their own.
std::vector<json> SolutionScript(const std::string& stage, int& goalFrame) {
  replay::Replay solution;
  std::string error;
  EXPECT_TRUE(replay::ReadFile(std::string(TILTBALL_SOLUTIONS) + "/" + stage + ".replay", solution, error)) << error;
  std::vector<json> script;
  replay::FrameInput before;
  for (size_t i = 0; i < solution.frames.size(); ++i) {
    const replay::FrameInput& now = solution.frames[i];
    json line = {{"frame", static_cast<int>(i) + 1}};
    if (now.accel != before.accel) line["accel"] = {now.accel.x, now.accel.y, now.accel.z};
    if (now.touches != before.touches) line["touch"] = now.touches;
    if (line.size() > 1) script.push_back(line);
    before = now;
  }
  goalFrame = static_cast<int>(solution.frames.size());
  return script;
}

// The result screen's two new ways on: Retry plays the same stage again from its fade-in, Stages
// goes back to the stage select screen with the menu track.
TEST(ResultScreen, RetryPlaysTheStageAgainAndStagesGoesBackToTheStageSelect) {
  for (const char* button : {"RetryButton", "StagesButton"}) {
    SCOPED_TRACE(button);
    ContentRun run;
    int goal = 0;
    std::vector<json> input = SolutionScript("Stage1", goal);
    input.push_back({{"frame", goal + 20}, {"click", button}});
    const auto sim = run.Sim("Stage1", goal + 40, input, {"ResultPanel"});
    ASSERT_EQ(sim.tool.exitCode, 0) << sim.tool.output;
    EXPECT_TRUE(Active(sim, "ResultPanel", goal + 10)) << "the goal shows the result panel";
    const std::string next = std::string(button) == "RetryButton" ? "Stage1" : "StageSelect";
    EXPECT_EQ(sim.ScenesLoaded(), (std::vector<std::string>{"Stage1", next})) << sim.tool.output;
    EXPECT_EQ(TimeScale(sim, goal + 30), 1.0);
  }
}

}  // namespace
}  // namespace tb::test
