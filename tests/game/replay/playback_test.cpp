// SPDX-License-Identifier: MIT
// Replays through the tiltball program: a recorded run plays back bit for bit, a damaged replay
// changes nothing, and each stage's solution reaches its goal headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "run_tool.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;

// The process id in the folder name keeps test processes running at the same time apart. Because
// remove_all comes first, every call starts from an empty folder, even if an earlier process with
// the same id left files there. Calling it twice with one name in the same process wipes the first
// folder. Each test deletes its folder on its last lines, so a fatal assertion, which returns
// early, leaves it on disk.
fs::path TempDir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("tiltball-replay-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// a following RunTool starts the program that reads it.
void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A file that cannot be opened reads as an empty string, and two missing traces would compare
// equal. That is why the tests assert both exit codes before they compare traces.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool HaveScene(const std::string& name) { return fs::exists(fs::path(TILTBALL_SCENES) / (name + ".json")); }

TEST(Playback, RecordedRunPlaysBackBitForBit) {
  if (!HaveScene("Stage1")) GTEST_SKIP() << "assets/scenes/Stage1.json is not there yet";
  const fs::path dir = TempDir("bits");
  // Tilt, keys, the release, a pause and resume by button, an application pause report.
  WriteText(dir / "input.jsonl",
            "{\"frame\": 40, \"touch\": 1}\n"
            "{\"frame\": 41, \"touch\": 0}\n"
            "{\"frame\": 60, \"accel\": [0.2, -0.3, -0.93], \"axes\": {\"Vertical\": 0.5}}\n"
            "{\"frame\": 150, \"click\": \"PauseButton\"}\n"
            "{\"frame\": 170, \"click\": \"ResumeButton\"}\n"
            "{\"frame\": 200, \"accel\": [-0.3, -0.5, -0.81], \"axes\": {\"Vertical\": 0}}\n"
            "{\"frame\": 240, \"pause\": true}\n"
            "{\"frame\": 250, \"pause\": false}\n");
  const ToolResult recorded =
      RunTool({"sim", "--scene", "Stage1", "--frames", "320", "--input", (dir / "input.jsonl").string(), "--record",
               (dir / "run.replay").string(), "--trace", (dir / "recorded.jsonl").string(), "--watch", "Player",
               "--watch", "globals", "--data-dir", dir.string()});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  // Playback gets no scene, frame count or input script, so all of these have to come out of the
  // replay. Its data folder is a different one from the recording's, so nothing the first run
  // stored can help the second.
  const ToolResult played =
      RunTool({"sim", "--replay", (dir / "run.replay").string(), "--trace", (dir / "played.jsonl").string(), "--watch",
               "Player", "--watch", "globals", "--data-dir", (dir / "other").string()});
  ASSERT_EQ(played.exitCode, 0) << played.output;
  // This is the program's own verdict on the end state. The trace comparison after it is stricter,
  // since two runs could drift apart on the way and still finish alike.
  EXPECT_NE(played.output.find("the same final state as recorded"), std::string::npos) << played.output;
  // Every frame line, event and dump alike, the last dumps included.
  EXPECT_EQ(ReadText(dir / "played.jsonl"), ReadText(dir / "recorded.jsonl"));
  fs::remove_all(dir);
}

TEST(Playback, ARunUnderThePlayersOwnTiltSettingsPlaysBackTheSameUnderNone) {
  if (!HaveScene("Stage1")) GTEST_SKIP() << "assets/scenes/Stage1.json is not there yet";
  const fs::path dir = TempDir("tilt");
  // Calibrated nearly upright, a dead zone, the expo curve, a faster sideways axis, forward inverted.
  for (const auto& [key, value] : {std::pair{"TiltNeutral", "700050000"},
                                   {"TiltDeadZone", "3"},
                                   {"TiltCurve", "1"},
                                   {"TiltSensitivityX", "150"},
                                   {"TiltInvertY", "1"}}) {
    // Each setting is stored by its own run of the program, in the folder the recording run later
    // opens. A failure here is fatal because the recording would otherwise run under other
    // settings than the test means.
    ASSERT_EQ(RunTool({"prefs", "set", key, value, "--data-dir", dir.string()}).exitCode, 0);
  }
  WriteText(dir / "input.jsonl",
            "{\"frame\": 40, \"touch\": 1}\n"
            "{\"frame\": 41, \"touch\": 0}\n"
            "{\"frame\": 60, \"accel\": [0.15, -0.98, -0.2]}\n"
            "{\"frame\": 160, \"accel\": [-0.2, -0.9, -0.35]}\n"
            "{\"frame\": 200, \"pause\": true}\n"
            "{\"frame\": 220, \"accel\": [0, -0.2, -0.98]}\n"
            "{\"frame\": 230, \"pause\": false}\n");
  // Both calls read the same input script for the same 320 frames, so a difference between their
  // traces comes down to the settings found in the data folder.
  auto sim = [&](const fs::path& data, const std::string& trace, bool record) {
    std::vector<std::string> args{"sim",
                                  "--scene",
                                  "Stage1",
                                  "--frames",
                                  "320",
                                  "--input",
                                  (dir / "input.jsonl").string(),
                                  "--trace",
                                  (dir / trace).string(),
                                  "--watch",
                                  "Player",
                                  "--data-dir",
                                  data.string()};
    // The run under plain settings must not record: it would write over run.replay, which is still
    // to be played back.
    if (record) args.insert(args.end(), {"--record", (dir / "run.replay").string()});
    return RunTool(args);
  };
  const ToolResult recorded = sim(dir, "recorded.jsonl", true);
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  // The replay holds the settings in converted form. The dead zone stored as 3 appears as 0.0523,
  // which is 3 degrees in radians: 3 * 3.14159 / 180 = 0.05236. The leading line break ties the
  // match to the start of a line.
  EXPECT_NE(ReadText(dir / "run.replay").find("\ntilt neutral=70.00,0.00 deadzone=0.0523 curve=expo"),
            std::string::npos);
  // The same input under the standard settings is another run altogether...
  ASSERT_EQ(sim(dir / "plain", "plain.jsonl", false).exitCode, 0);
  // This keeps the test meaningful: if the settings made no difference to the run, the final
  // comparison would pass even for a replay that had dropped them.
  EXPECT_NE(ReadText(dir / "plain.jsonl"), ReadText(dir / "recorded.jsonl"));
  // ...but the replay, played where nothing is set, is the recorded run bit for bit.
  const ToolResult played =
      RunTool({"sim", "--replay", (dir / "run.replay").string(), "--trace", (dir / "played.jsonl").string(), "--watch",
               "Player", "--data-dir", (dir / "other").string()});
  ASSERT_EQ(played.exitCode, 0) << played.output;
  EXPECT_NE(played.output.find("the same final state as recorded"), std::string::npos) << played.output;
  EXPECT_EQ(ReadText(dir / "played.jsonl"), ReadText(dir / "recorded.jsonl"));
  fs::remove_all(dir);
}

// Esc and R in a recorded run: the replay keeps the commands ("cmd=back") and plays them back.
TEST(Playback, KeyCommandsAreRecordedAndPlayedBack) {
  if (!HaveScene("Stage1")) GTEST_SKIP() << "assets/scenes/Stage1.json is not there yet";
  const fs::path dir = TempDir("commands");
  WriteText(dir / "input.jsonl",
            "{\"frame\": 40, \"touch\": 1}\n"
            "{\"frame\": 41, \"touch\": 0}\n"
            "{\"frame\": 60, \"accel\": [0.2, -0.3, -0.93]}\n"
            "{\"frame\": 100, \"command\": \"back\"}\n"
            "{\"frame\": 130, \"command\": \"back\"}\n"
            "{\"frame\": 160, \"command\": \"down\"}\n");
  const ToolResult recorded =
      RunTool({"sim", "--scene", "Stage1", "--frames", "200", "--input", (dir / "input.jsonl").string(), "--record",
               (dir / "run.replay").string(), "--trace", (dir / "recorded.jsonl").string(), "--watch", "globals",
               "--data-dir", dir.string()});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  const std::string text = ReadText(dir / "run.replay");
  // Only the back command is looked up in the text, and the trace comparison below covers the rest
  // of the run. The failure message is held to the first 600 characters, while the search goes
  // through the whole file.
  EXPECT_NE(text.find("cmd=back"), std::string::npos) << text.substr(0, 600);
  const ToolResult played =
      RunTool({"sim", "--replay", (dir / "run.replay").string(), "--trace", (dir / "played.jsonl").string(), "--watch",
               "globals", "--data-dir", (dir / "other").string()});
  ASSERT_EQ(played.exitCode, 0) << played.output;
  EXPECT_NE(played.output.find("the same final state as recorded"), std::string::npos) << played.output;
  EXPECT_EQ(ReadText(dir / "played.jsonl"), ReadText(dir / "recorded.jsonl"));
  fs::remove_all(dir);
}

TEST(Playback, DamagedOrForeignReplayIsRefusedAndChangesNothing) {
  const fs::path dir = TempDir("damaged");
  WriteText(dir / "foreign.replay", "{\"objects\": []}\n");
  // The start is well formed, but it announces 100 frames where the only frame line stands for 40,
  // and neither a result nor a check line follows.
  WriteText(dir / "cut.replay", "tiltball-replay 1\nscene Stage1\nclock 0 0 0 1\nframes 100\n=40\n");
  for (const char* name : {"foreign.replay", "cut.replay", "missing.replay"}) {
    // This folder is deliberately not created here, so finding it after the run means the program
    // made it. All three files share the path, so once one run creates it, the later checks fail
    // as well.
    const fs::path data = dir / "data";
    const ToolResult result = RunTool({"sim", "--replay", (dir / name).string(), "--data-dir", data.string()});
    EXPECT_EQ(result.exitCode, 1) << name;
    EXPECT_NE(result.output.find(name), std::string::npos) << "names the file: " << result.output;
    EXPECT_FALSE(fs::exists(data)) << name << ": the store was not even opened";
  }
  fs::remove_all(dir);
}

// The stage is kept as a number so that solutions can be sorted by value and the last stage told
// apart from the others.
struct Solution {
  int stage = 0;
  fs::path file;
};

// With the error code passed in, a folder that does not exist gives an empty list instead of an
// exception, and the test below then skips. The pattern has to match the whole file name, so
// "Stage3.best.replay" is passed over.
std::vector<Solution> Solutions() {
  std::vector<Solution> found;
  std::error_code ec;
  const std::regex name("Stage([0-9]+)\\.replay");
  for (const auto& entry : fs::directory_iterator(TILTBALL_SOLUTIONS, ec)) {
    std::smatch m;
    // The match results point into this string, so it has to be a named variable that outlives
    // them.
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, m, name)) found.push_back({std::stoi(m[1]), entry.path()});
  }
  // Directory order is unspecified. Comparing numbers puts stage 2 before stage 10, where
  // comparing names would put "Stage10" first.
  std::sort(found.begin(), found.end(), [](const Solution& a, const Solution& b) { return a.stage < b.stage; });
  return found;
}

TEST(Solutions, EachReachesItsGoalAndWritesItsClearFlag) {
  const std::vector<Solution> solutions = Solutions();
  if (solutions.empty()) GTEST_SKIP() << "no solutions in tests/solutions yet";
  for (const Solution& s : solutions) {
    const std::string stage = "Stage" + std::to_string(s.stage);
    if (!HaveScene(stage)) {
      // This failure does not end the test, so the remaining solutions are still played.
      ADD_FAILURE() << s.file << " solves a stage that does not exist";
      continue;
    }
    // A fresh folder for each stage means that the clear flag and best time read back below can
    // only come from this playback. Naming the folder matters too: without one, playback is
    // expected to store nothing, as the next test checks.
    const fs::path data = TempDir(stage);
    const ToolResult run = RunTool({"sim", "--replay", s.file.string(), "--data-dir", data.string()});
    EXPECT_EQ(run.exitCode, 0) << stage << ": " << run.output;
    // The last stage's goal starts the ending instead of writing a clear flag.
    const char* outcome = s.stage == 25 ? " ending" : " goal";
    // The space after the stage number keeps "Stage1 goal" from matching "Stage12 goal".
    EXPECT_NE(run.output.find(stage + outcome), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the same final state as recorded"), std::string::npos) << run.output;
    if (s.stage < 25) {
      const ToolResult flag = RunTool({"prefs", "get", stage + "ClearKEY", "--data-dir", data.string()});
      // Only the first character is compared, so a line end after the value does no harm. Empty
      // output gives an empty string and a plain mismatch.
      EXPECT_EQ(flag.output.substr(0, 1), "1") << stage << ": " << flag.output;
    }
    // The last stage is included here: it writes no clear flag but still has to keep a best time.
    // Only the presence of the value is checked, not the time itself.
    const ToolResult best = RunTool({"prefs", "get", stage + "BestTime", "--data-dir", data.string()});
    EXPECT_EQ(best.exitCode, 0) << stage << " keeps a best time: " << best.output;
    fs::remove_all(data);
  }
}

// Watching a replay or letting the monkey play wins the player nothing: without a named folder
// neither touches the store under XDG_DATA_HOME.
TEST(Solutions, PlaybackAndRandomPlayLeaveThePlayersOwnStoreAlone) {
  const fs::path solution = fs::path(TILTBALL_SOLUTIONS) / "Stage1.replay";
  if (!fs::exists(solution) || !HaveScene("Stage1")) GTEST_SKIP() << "no Stage1 solution yet";
  const fs::path home = TempDir("home");
  const std::string xdg = "XDG_DATA_HOME=" + home.string();
  // The variable points the program's default data location at an empty folder, so even a failing
  // run stays away from the real store of whoever runs the test.
  const ToolResult played = RunTool({"sim", "--replay", solution.string()}, {xdg});
  // Reaching the goal is what would normally store a result, so without this check an untouched
  // store would prove little.
  EXPECT_NE(played.output.find("Stage1 goal"), std::string::npos) << played.output;
  const ToolResult monkey = RunTool({"sim", "--scene", "Title", "--monkey", "7", "--frames", "600"}, {xdg});
  EXPECT_EQ(monkey.exitCode, 0) << monkey.output;
  // TempDir has already made the outer folder, so the check looks for the program's own folder
  // inside it.
  EXPECT_FALSE(fs::exists(home / "tiltball")) << "a store was made under " << home;
  fs::remove_all(home);
}

// Gaps are collected and reported as one skip, not as failures. Each name brings its own leading
// space, so missing stages 3 and 7 read "no solution yet for Stage3 Stage7". The bound of 25 has
// to move together with the last stage in the test that plays the solutions.
TEST(Solutions, EveryStageHasOne) {
  std::string missing;
  for (int n = 1; n <= 25; ++n) {
    const std::string stage = "Stage" + std::to_string(n);
    if (!fs::exists(fs::path(TILTBALL_SOLUTIONS) / (stage + ".replay"))) missing += " " + stage;
  }
  if (!missing.empty()) GTEST_SKIP() << "no solution yet for" << missing << " (tools/record_solutions.sh)";
}

}  // namespace
}  // namespace tb::test
