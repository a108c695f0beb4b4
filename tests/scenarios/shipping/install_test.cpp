// SPDX-License-Identifier: MIT
// `cmake --install` into a fresh prefix: what lands where, the desktop entry, and an installed
// program that finds its assets in its own share folder (wherever the prefix is moved), or where
// $TILTBALL_ASSETS says, and never in the trees it was built from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "program_runner.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;

const std::string kOptionsScene = std::string(TILTBALL_TEST_DATA) + "/runtime/scenes/Options.json";

class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = fs::temp_directory_path() / ("tiltball-install-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    installLog_ = RunProgram(TILTBALL_CMAKE, {"--install", TILTBALL_BUILD_DIR, "--prefix", (root_ / "usr").string()});
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }
  void SetUp() override { ASSERT_EQ(installLog_.exitCode, 0) << installLog_.output; }

  static fs::path Prefix() { return root_ / "usr"; }
  static fs::path Assets() { return Prefix() / "share/tiltball/assets"; }
  // The installed program, run with nothing in the environment pointing at assets.
  static ProgramResult RunInstalled(const fs::path& prefix, const std::vector<std::string>& args,
                                    const std::vector<std::string>& set = {}) {
    return RunProgram((prefix / "bin/tiltball").string(), args, set, {"TILTBALL_ASSETS"});
  }
  // `sim` of the options scene: the scene file and the DesktopSettings prefab it instantiates.
  static ProgramResult SimOptions(const fs::path& prefix, const std::vector<std::string>& set = {}) {
    return RunInstalled(prefix, {"sim", "--scene", "Options", "--frames", "2", "--data-dir", (root_ / "data").string()},
                        set);
  }

  static fs::path root_;
  static ProgramResult installLog_;
};
fs::path Installed::root_;
ProgramResult Installed::installLog_;

std::map<std::string, std::string> DesktopEntry(const fs::path& file) {
  std::map<std::string, std::string> keys;
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "[Desktop Entry]");
  while (std::getline(in, line)) {
    const auto equals = line.find('=');
    if (equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return keys;
}

TEST_F(Installed, TheProgramItsAssetsDesktopEntryIconAndPapersLandUnderThePrefix) {
  for (const char* file : {"bin/tiltball", "share/applications/tiltball.desktop", "share/doc/tiltball/copyright",
                           "share/doc/tiltball/README.md", "share/tiltball/assets/prefabs/DesktopSettings.json"}) {
    EXPECT_TRUE(fs::is_regular_file(Prefix() / file)) << file;
  }
  if (fs::exists(fs::path(TILTBALL_BUILD_DIR) / "assets/ui/app_icon.png")) {
    EXPECT_TRUE(fs::is_regular_file(Prefix() / "share/icons/hicolor/256x256/apps/tiltball.png"));
    EXPECT_TRUE(fs::is_regular_file(Assets() / "ui/app_icon.png")) << "the window's own icon";
  }
  for (const auto& entry : fs::recursive_directory_iterator(Prefix())) {
    EXPECT_NE(entry.path().extension(), ".part") << entry.path() << ": a half-made file was installed";
  }
  const auto entry = DesktopEntry(Prefix() / "share/applications/tiltball.desktop");
  EXPECT_EQ(entry.at("Type"), "Application");
  EXPECT_EQ(entry.at("Exec"), "tiltball") << "found on PATH, wherever the prefix is";
  EXPECT_EQ(entry.at("Icon"), "tiltball");
  EXPECT_EQ(entry.at("Terminal"), "false");
  EXPECT_NE(entry.at("Categories").find("Game;"), std::string::npos);
}

TEST_F(Installed, TheInstalledProgramSaysItsVersion) {
  const ProgramResult result = RunInstalled(Prefix(), {"--version"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, RunTiltball({"--version"}).output);
}

TEST_F(Installed, AssetsComeFromTheShareFolderOrTheSettingAndNeverFromTheBuild) {
  fs::copy_file(kOptionsScene, Assets() / "scenes/Options.json", fs::copy_options::overwrite_existing);
  ProgramResult run = SimOptions(Prefix());
  EXPECT_EQ(run.exitCode, 0) << run.output;

  // Moved elsewhere, the prefix still works: nothing in the program names where it was installed.
  const fs::path moved = root_ / "elsewhere";
  fs::rename(Prefix(), moved);
  run = SimOptions(moved);
  EXPECT_EQ(run.exitCode, 0) << run.output;

  // Without the prefab in the share folder the scene cannot load, though the source and build
  // trees still have it.
  fs::rename(moved / "share/tiltball/assets/prefabs/DesktopSettings.json", root_ / "DesktopSettings.json");
  run = SimOptions(moved);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("DesktopSettings"), std::string::npos) << run.output;

  // $TILTBALL_ASSETS replaces the search.
  const fs::path own = root_ / "own";
  fs::create_directories(own / "prefabs");
  fs::create_directories(own / "scenes");
  fs::rename(root_ / "DesktopSettings.json", own / "prefabs/DesktopSettings.json");
  fs::copy_file(kOptionsScene, own / "scenes/Options.json");
  run = SimOptions(moved, {"TILTBALL_ASSETS=" + own.string()});
  EXPECT_EQ(run.exitCode, 0) << run.output;

  fs::rename(own / "prefabs/DesktopSettings.json", moved / "share/tiltball/assets/prefabs/DesktopSettings.json");
  fs::rename(moved, Prefix());
}

}  // namespace
}  // namespace tb::test
