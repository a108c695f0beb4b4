// SPDX-License-Identifier: MIT
// The program's own command line: help and version, the settings options for one run, and a
// short windowed run that reads the stored settings without rewriting them.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "program_runner.h"

namespace tb::test {
namespace {

// Runs the program through RunTiltball and judges it by its exit code, its printed text and what
// it leaves in a data folder. Both fixture helpers append the same --data-dir, so what Prefs
// stores is what a later Play finds and what Prefs reads back afterwards. The tests tell two
// failures apart: 2 is a refused command line, 1 a run that could not go on. The string here joins
// three asset folders with colons for TILTBALL_ASSETS.
const std::string kAssets = std::string(TILTBALL_TEST_DATA) + "/runtime:" + TILTBALL_BUILD_DIR +
                            "/assets:" + std::string(TILTBALL_TEST_DATA) + "/../../assets";

class PlayOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name are both in the path, so tests running side by side never
    // share stored settings.
    dataDir =
        std::filesystem::temp_directory_path() / ("tiltball-play-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears leftovers but does not create the folder: the test of refused options relies on it
    // being absent until the program makes it.
    std::filesystem::remove_all(dataDir);
  }
  void TearDown() override { std::filesystem::remove_all(dataDir); }
  ProgramResult Prefs(const std::vector<std::string>& args) {
    std::vector<std::string> all{"prefs"};
    all.insert(all.end(), args.begin(), args.end());
    all.insert(all.end(), {"--data-dir", dataDir.string()});
    return RunTiltball(all);
  }
  // A short run in a window (SDL's offscreen driver: no X server needed).
  ProgramResult Play(std::vector<std::string> args) {
    // The frame limit makes the run end by itself.
    args.insert(args.end(), {"--scene", "Options", "--frames", "3", "--data-dir", dataDir.string()});
    return RunTiltball(
        args,
        {"TILTBALL_ASSETS=" + kAssets, "SDL_VIDEODRIVER=offscreen", "ALSOFT_DRIVERS=null", "SDL_AUDIODRIVER=dummy"},
        {"DISPLAY", "WAYLAND_DISPLAY"});
  }
  std::filesystem::path dataDir;
};

TEST_F(PlayOptions, VersionAndHelpSayWhatTheProgramIsAndTakes) {
  const ProgramResult version = RunTiltball({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // regex_match has to cover the whole output, newline included: "tiltball 1.2.3\n" passes, while
  // "tiltball 1.2\n" or an extra line fails.
  EXPECT_TRUE(std::regex_match(version.output, std::regex("tiltball [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << version.output;

  const ProgramResult help = RunTiltball({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* item :
       {"--width", "--height", "--fullscreen", "--windowed", "--volume", "--mouse-sensitivity", "--invert-tilt",
        "--no-invert-tilt", "--data-dir", "--scene", "sim", "shot", "check", "prefs"}) {
    EXPECT_NE(help.output.find(item), std::string::npos) << item << " is missing from --help";
  }
}

TEST_F(PlayOptions, ValuesOutOfRangeOrInContradictionAreRefusedBeforeAnythingOpens) {
  struct Case {
    std::vector<std::string> args;
    const char* named;  // what the message points at
  };
  // Each row has a single fault, so the option named in the message can only come from that fault.
  // For a contradicting pair it is the second option that must be named.
  const Case cases[] = {
      {{"--volume", "101"}, "--volume"},
      {{"--volume", "loud"}, "--volume"},
      {{"--width", "199"}, "--width"},
      {{"--height", "20000"}, "--height"},
      {{"--mouse-sensitivity", "5"}, "--mouse-sensitivity"},
      {{"--fullscreen", "--windowed"}, "--windowed"},
      {{"--invert-tilt", "--no-invert-tilt"}, "--no-invert-tilt"},
      {{"--frames", "-1"}, "--frames"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--data-dir", dataDir.string()});
    const ProgramResult result = RunTiltball(args, {}, {"DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_EQ(result.exitCode, 2) << c.args[0] << ": " << result.output;
    EXPECT_NE(result.output.find(c.named), std::string::npos) << result.output;
    EXPECT_FALSE(std::filesystem::exists(dataDir)) << "nothing is opened or stored";
  }
}

TEST_F(PlayOptions, APlayReadsTheStoredSettingsAndWritesBackNoneOfItsOverrides) {
  // 300 is beyond what --volume accepts, yet prefs stores it; the run below must report it and
  // leave it alone.
  ASSERT_EQ(Prefs({"set", "MasterVolume", "300"}).exitCode, 0);
  ASSERT_EQ(Prefs({"set", "WindowWidth", "640"}).exitCode, 0);
  const ProgramResult run = Play({"--volume", "30", "--width", "800", "--invert-tilt", "--fullscreen"});
  // A machine without usable OpenGL skips the test here; any other failure falls through to the
  // exit code check.
  if (run.exitCode == 1 && run.output.find("OpenGL") != std::string::npos) GTEST_SKIP() << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("\"MasterVolume\" is 300"), std::string::npos) << run.output;
  EXPECT_EQ(Prefs({"get", "MasterVolume"}).output, "300\n") << "a value out of range is left for the player to change";
  EXPECT_EQ(Prefs({"get", "WindowWidth"}).output, "640\n");
  // The exact listing also catches keys that were never set, such as one written for --invert-tilt
  // or --fullscreen.
  EXPECT_EQ(Prefs({"list"}).output, "MasterVolume=300\nWindowWidth=640\n") << "no override was stored";
}

}  // namespace
}  // namespace tb::test
