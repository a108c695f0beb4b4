// SPDX-License-Identifier: MIT
// The first stage of a new player on a device with a tilt sensor takes the pose held before the
// first touch as level, once; without a sensor it asks nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "run_tool.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;

std::string Pref(const fs::path& dir, const std::string& key) {
  const ToolResult got = RunTool({"prefs", "get", key, "--data-dir", dir.string()});
  return got.exitCode == 0 ? got.output.substr(0, got.output.find('\n')) : "";
}

ToolResult PlayStage1(const fs::path& dir, const std::string& firstLine) {
  std::ofstream(dir / "input.jsonl") << firstLine << "\n{\"frame\": 70, \"touch\": 1}\n{\"frame\": 71, \"touch\": 0}\n";
  return RunTool({"sim", "--scene", "Stage1", "--frames", "120", "--input", (dir / "input.jsonl").string(),
                  "--data-dir", dir.string()});
}

TEST(CalibrationPrompt, ANewPlayersFirstStageTakesTheHeldPoseAsLevelOnce) {
  if (!fs::exists(fs::path(TILTBALL_SCENES) / "Stage1.json")) GTEST_SKIP() << "no Stage1 yet";
  const fs::path dir = fs::temp_directory_path() / ("tiltball-prompt-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "phone");
  fs::create_directories(dir / "desktop");

  // Held nearly upright, a little to the right: 73.02 degrees up, 6.89 to the right.
  ASSERT_EQ(PlayStage1(dir / "phone", R"({"frame": 0, "sensor": true, "accel": [0.12, -0.95, -0.29]})").exitCode, 0);
  EXPECT_EQ(Pref(dir / "phone", "TiltNeutral"), "730250689");
  EXPECT_EQ(Pref(dir / "phone", "TiltCalibrationOffered"), "1");
  // Asked once: the next visit leaves the level pose alone, whatever the hand does.
  ASSERT_EQ(PlayStage1(dir / "phone", R"({"frame": 0, "sensor": true, "accel": [0, -0.3, -0.95]})").exitCode, 0);
  EXPECT_EQ(Pref(dir / "phone", "TiltNeutral"), "730250689");

  ASSERT_EQ(PlayStage1(dir / "desktop", R"({"frame": 0, "accel": [0.12, -0.95, -0.29]})").exitCode, 0);
  EXPECT_EQ(Pref(dir / "desktop", "TiltNeutral"), "");
  EXPECT_EQ(Pref(dir / "desktop", "TiltCalibrationOffered"), "");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tb::test
