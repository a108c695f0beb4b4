// SPDX-License-Identifier: MIT
// Every scene the game ships validates and runs without a complaint.
#include <gtest/gtest.h>

#include <fstream>

#include "content_support.h"

namespace tb::test {
namespace {

using nlohmann::json;

// Both the exit code and the verdict text are required, so a run that exits with 0 but never
// prints "all valid" still fails.
TEST(GameAssets, CheckFindsEverySceneAndPrefabValid) {
  ContentRun run;
  const auto result = run.Tool({"check"});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("all valid"), std::string::npos) << result.output;
}

// The parameter is a bare scene name: the simulator takes it as it is, and the route test adds the
// folder and ".json".
class EveryScene : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryScene, Runs120FramesWithoutAWarningOrError) {
  ContentRun run;
  const auto sim = run.Sim(GetParam(), 120);
  ASSERT_EQ(sim.tool.exitCode, 0) << sim.tool.output;
  EXPECT_EQ(sim.ProblemLines(), std::vector<std::string>{}) << sim.tool.output;
  const auto scenes = sim.ScenesLoaded();
  // Stops here on an empty list, since front() below needs an element. Only the first load is
  // compared, so a scene that moves on to another still passes.
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.front(), GetParam());
}

TEST_P(EveryScene, AStageCarriesARouteThatEndsAtTheGoal) {
  // "Stage12" goes on to the checks; "StageSelect" shares the prefix but is skipped.
  if (GetParam().rfind("Stage", 0) != 0 || GetParam() == "StageSelect") GTEST_SKIP() << "not a stage";
  std::ifstream in(std::string(TILTBALL_SCENES_DIR) + "/" + GetParam() + ".json");
  // With exceptions off, an unreadable file gives a discarded value, which contains no "route" and
  // fails the next assertion instead of throwing.
  const json scene = json::parse(in, nullptr, false);
  ASSERT_TRUE(scene.contains("route")) << GetParam();
  const auto& steps = scene["route"]["steps"];
  ASSERT_TRUE(steps.is_array() && !steps.empty()) << GetParam();
  // The whole object is compared, so a last step with any key besides "goal" fails.
  EXPECT_EQ(steps.back(), (json{{"goal", true}})) << GetParam();
}

// Scene names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Game, EveryScene, ::testing::ValuesIn(GameScenes()),
                         [](const ::testing::TestParamInfo<std::string>& scene) { return scene.param; });

}  // namespace
}  // namespace tb::test
