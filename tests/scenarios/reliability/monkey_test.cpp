// SPDX-License-Identifier: MIT
// Random play on every scene of the game (`tiltball sim --monkey SEED`): no crash, no body at a
// non-finite place or speed, never a minute without a button to press. The everyday run plays
// two minutes of game time per scene; a longer soak sets TILTBALL_MONKEY_SECONDS (per scene) and
// TILTBALL_MONKEY_SEEDS (runs per scene, seeds 1..N).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "reliability_support.h"

namespace tb {
namespace {

long FromEnvironment(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

std::vector<std::string> GameScenes() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(TILTBALL_GAME_SCENES)) {
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The summary line the monkey prints last.
nlohmann::json Summary(const std::string& out) {
  std::istringstream in(out);
  nlohmann::json last;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("{\"clicks\"", 0) == 0) last = nlohmann::json::parse(line, nullptr, false);
  }
  return last;
}

// Scenes for looking at the game's pieces, with no menu by design: they are never "stuck".
bool IsViewer(const std::string& scene) { return scene == "Showcase"; }

TEST(Monkey, RandomPlayOnEverySceneNeverCrashesBreaksOrSticks) {
  const std::vector<std::string> scenes = GameScenes();
  ASSERT_FALSE(scenes.empty());
  const long seconds = FromEnvironment("TILTBALL_MONKEY_SECONDS", 120);
  const long seeds = FromEnvironment("TILTBALL_MONKEY_SEEDS", 1);
  double playedSeconds = 0, fastestBall = 0, longestWithoutButton = 0;
  long sceneLoads = 0;
  for (long seed = 1; seed <= seeds; ++seed) {
    for (const std::string& scene : scenes) {
      SCOPED_TRACE(scene + ", seed " + std::to_string(seed));
      test::TempDir dir;
      test::GameRun run;
      run.set = {"ALSOFT_DRIVERS=null"};
      run.args = {"sim",
                  "--scene",
                  scene,
                  "--frames",
                  std::to_string(seconds * 60),
                  "--monkey",
                  std::to_string(seed),
                  "--data-dir",
                  dir.path().string()};
      if (IsViewer(scene)) run.args.insert(run.args.end(), {"--monkey-patience", "0"});
      const test::GameResult result = test::RunGame(run);
      EXPECT_EQ(result.exitCode, 0) << result.err.substr(result.err.size() > 3000 ? result.err.size() - 3000 : 0);
      const nlohmann::json summary = Summary(result.out);
      ASSERT_TRUE(summary.is_object()) << "no summary line";
      EXPECT_TRUE(summary["faults"].empty()) << summary["faults"].dump();
      EXPECT_EQ(summary["frames"].get<long>(), seconds * 60);
      playedSeconds += summary["seconds"].get<double>();
      fastestBall = std::max(fastestBall, summary["fastestBall"].get<double>());
      if (!IsViewer(scene)) {
        longestWithoutButton = std::max(longestWithoutButton, summary["longestWithoutButton"].get<double>());
      }
      sceneLoads += summary["sceneLoads"].get<long>();
    }
  }
  std::printf(
      "monkey: %zu scenes x %ld seeds, %.0f s of game time, %ld scene loads, fastest ball %.1f m/s, "
      "longest without a button (viewers aside) %.1f s\n",
      scenes.size(), seeds, playedSeconds, sceneLoads, fastestBall, longestWithoutButton);
}

}  // namespace
}  // namespace tb
