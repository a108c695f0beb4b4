// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "run_tool.h"

namespace tb::test {
namespace {

using nlohmann::json;

// Runs the command line tool and judges it by what a caller can see: the exit code, the printed
// output and the files it leaves behind. The fixture gives each test a folder of its own for
// traces, inputs, scenes and the data folder, and removes it afterwards. Env points the tool at
// the small test assets, while the runs that play Stage1 leave that setting out. In these tests
// exit code 0 means success, 1 means content that is missing or broken, and 2 means bad arguments.
const std::string kData = std::string(TILTBALL_TEST_DATA) + "/app";

class Tool : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps apart tests run by parallel processes, and the test name those run one
    // after another in a single process.
    dir = std::filesystem::temp_directory_path() / ("tiltball-tool-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The null driver makes OpenAL Soft run without a sound device, so the tests also work on a
  // machine that has none.
  std::vector<std::string> Env() const { return {"TILTBALL_ASSETS=" + kData, "ALSOFT_DRIVERS=null"}; }
  std::filesystem::path dir;
};

TEST_F(Tool, SimWritesFrameLinesSceneEventsLogLinesAndDumps) {
  const auto trace = (dir / "trace.jsonl").string();
  const auto input = (dir / "input.jsonl").string();
  {
    // The stream is a temporary that closes at the end of the statement, so the input line is on
    // disk before the tool starts reading.
    std::ofstream(input) << R"({"frame":3,"accel":[0.5,-0.6,-0.8]})"
                         << "\n";
  }
  // Two --watch options over five frames should give ten dump lines, five for the crate and five
  // for the globals.
  auto result = RunTool({"sim", "--scene", "Tiny", "--frames", "5", "--trace", trace, "--input", input, "--watch",
                         "Crate", "--watch", "globals", "--data-dir", dir.string()},
                        Env());
  ASSERT_EQ(result.exitCode, 0) << result.output;
  std::vector<json> frames, scenes, crates, globals;
  for (const auto& line : ReadLines(trace)) {
    const json j = json::parse(line);
    // Dumps are sorted out first because they carry a frame number as well. A frame line is one
    // with both a frame and a scene, and lines of other kinds are skipped.
    if (j.contains("dump"))
      (j["dump"] == "Crate" ? crates : globals).push_back(j);
    else if (j.contains("event") && j["event"] == "scene")
      scenes.push_back(j);
    else if (j.contains("frame") && j.contains("scene"))
      frames.push_back(j);
  }
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_EQ(frames[0]["frame"], 1);
  EXPECT_EQ(frames[4]["frame"], 5);
  EXPECT_EQ(frames[0]["scene"], "Tiny");
  EXPECT_EQ(frames[0]["timeScale"], 1.0);
  // No rate is given, so the default of 60 frames a second applies: frame 5 ends at 5/60, about
  // 0.0833 s.
  EXPECT_NEAR(frames[4]["time"].get<double>(), 5.0 / 60, 1e-4);
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["name"], "Tiny");
  ASSERT_EQ(crates.size(), 5u);
  EXPECT_EQ(crates[0]["active"], true);
  EXPECT_EQ(crates[0]["position"].size(), 3u);
  EXPECT_EQ(crates[0]["rotation"].size(), 4u);
  EXPECT_TRUE(crates[0]["components"].is_object());
  ASSERT_EQ(globals.size(), 5u);
  EXPECT_EQ(globals[0]["frame"], 1);
}

// The game's own lines (here a stage's "OK, this scene is not Ending") go to the log file in the
// data folder and to the trace; the terminal shows them only with --verbose.
TEST_F(Tool, TheGamesOwnLinesGoToTheLogFileAndTheTraceAndToTheTerminalOnlyWhenVerbose) {
  const std::string line = "OK, this scene is not Ending";
  const auto trace = (dir / "trace.jsonl").string();
  const auto quiet =
      RunTool({"sim", "--scene", "Stage1", "--frames", "3", "--data-dir", dir.string(), "--trace", trace});
  ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
  EXPECT_EQ(quiet.output.find(line), std::string::npos) << quiet.output;
  std::ifstream logFile(dir / "logs" / "tiltball.log");
  // The empty braces make the end-of-stream iterator, so the whole log file is read.
  const std::string logged((std::istreambuf_iterator<char>(logFile)), {});
  EXPECT_NE(logged.find(line + "\n"), std::string::npos) << logged;
  bool traced = false;
  // Each trace line is searched as plain text, so the test does not depend on which JSON field
  // holds the message.
  for (const auto& text : ReadLines(trace)) traced |= text.find(line) != std::string::npos;
  EXPECT_TRUE(traced);
  const auto verbose = RunTool({"sim", "--scene", "Stage1", "--frames", "3", "--data-dir", dir.string(), "--verbose"});
  ASSERT_EQ(verbose.exitCode, 0) << verbose.output;
  EXPECT_NE(verbose.output.find(line), std::string::npos) << verbose.output;
}

TEST_F(Tool, ExitCodesSayWhatWentWrong) {
  EXPECT_EQ(RunTool({"sim", "--frames", "3"}, Env()).exitCode, 2) << "missing --scene is a bad argument";
  EXPECT_EQ(RunTool({"no-such-command"}, Env()).exitCode, 2);
  // The arguments are well formed here and only the scene is missing, so the code is 1 and not 2,
  // and the output has to name the scene.
  auto missing = RunTool({"sim", "--scene", "NoSuchScene", "--frames", "1", "--data-dir", dir.string()}, Env());
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.output.find("NoSuchScene"), std::string::npos) << missing.output;
  auto help = RunTool({"sim", "--help"}, Env());
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--watch"), std::string::npos);
}

// A frame rate that is no number, or one the clock cannot run at, is refused with the range: NaN
// once ran with "time": null in the trace, infinity froze game time and exited 0.
TEST_F(Tool, SimRefusesAFrameRateOutsideItsRange) {
  // The finite values lie on both sides of the range: 0 and 0.5 are under 1, and 1e9 is over
  // 10000. NaN needs its own case because each ordered comparison with it is false, so a test for
  // "too small or too large" lets it through.
  for (const char* fps : {"nan", "inf", "-inf", "0", "0.5", "1e9"}) {
    SCOPED_TRACE(fps);
    auto result = RunTool({"sim", "--scene", "Tiny", "--frames", "3", "--fps", fps, "--data-dir", dir.string()}, Env());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("--fps must be a number from 1 to 10000"), std::string::npos) << result.output;
  }
  // A rate inside the range still runs, so the refusals above are not caused by the option itself.
  EXPECT_EQ(
      RunTool({"sim", "--scene", "Tiny", "--frames", "3", "--fps", "240", "--data-dir", dir.string()}, Env()).exitCode,
      0);
}

// A scene of 150,000 nested brackets once killed `check` with a stack overflow; one that turns
// non-finite on its first frame passed as "all valid".
TEST_F(Tool, CheckRefusesHostileScenesWithoutCrashing) {
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes" / "Deep.json")
      << "{\"objects\": [{\"id\": \"a\", \"position\": " << std::string(150000, '[') << std::string(150000, ']')
      << "}]}";
  // 1e308 is a finite double but far beyond a float's limit of about 3.4e38, and a rotation of
  // four zeros has no length to normalise by.
  std::ofstream(dir / "scenes" / "Far.json")
      << R"({"objects": [{"id": "far", "position": [1e308, 0, 0]}, {"id": "turn", "rotation": [0, 0, 0, 0]}]})";
  auto result = RunTool({"check"}, {"TILTBALL_ASSETS=" + dir.string()});
  EXPECT_EQ(result.exitCode, 1) << result.output;
  // The text before the brackets is 37 characters long and already opens three levels. Bracket 125
  // therefore reaches level 128, and bracket 126, in column 163, is the first one too deep.
  EXPECT_NE(result.output.find("Deep.json: line 1, column 163: arrays and objects nest deeper than 128 levels"),
            std::string::npos)
      << result.output.substr(0, 2000);
  EXPECT_NE(result.output.find("Far.json: object \"far\": field \"position\""), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("Far.json: object \"turn\": field \"rotation\""), std::string::npos) << result.output;
  // Both files are counted, which shows that the check goes on to the next scene after a broken
  // one.
  EXPECT_NE(result.output.find("2 with errors"), std::string::npos) << result.output;
}

TEST_F(Tool, CheckNamesTheBrokenFileObjectAndField) {
  auto good = RunTool({"check"}, Env());
  EXPECT_EQ(good.exitCode, 0) << good.output;
  auto bad = RunTool({"check"}, {"TILTBALL_ASSETS=" + kData + "/broken"});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.output.find("Broken.json: object \"crate\""), std::string::npos) << bad.output;
  // The misspelling is deliberate: it is the field name that the tool has to report back as
  // unknown.
  EXPECT_NE(bad.output.find("unknown field \"szie\""), std::string::npos) << bad.output;
}

#if TILTBALL_LATE_LIBRARIES
// SDL and OpenAL are opened on their first call: a headless run maps neither, and a run that
// records its mix opens OpenAL for its loopback device and still no SDL. The system loader names
// every library it opens (LD_DEBUG=files).
TEST_F(Tool, AHeadlessRunOpensNeitherSdlNorOpenAlUntilItRecordsItsMix) {
  const std::vector<std::string> loaderNamesFiles = {"LD_DEBUG=files", "ALSOFT_DRIVERS=null"};
  const auto silent = RunTool({"sim", "--scene", "Stage1", "--frames", "3"}, loaderNamesFiles);
  ASSERT_EQ(silent.exitCode, 0) << silent.output;
  // The absence checks below prove something only if the loader really printed its list, so a
  // library that is expected in it is looked for first.
  ASSERT_NE(silent.output.find("file=libsndfile.so.1"), std::string::npos) << "the loader named no library";
  EXPECT_EQ(silent.output.find("libSDL2"), std::string::npos);
  EXPECT_EQ(silent.output.find("libopenal"), std::string::npos);

  const auto mix = (dir / "mix.wav").string();
  const auto recorded = RunTool({"sim", "--scene", "Stage1", "--frames", "3", "--audio-out", mix}, loaderNamesFiles);
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  EXPECT_NE(recorded.output.find("file=libopenal.so.1"), std::string::npos);
  EXPECT_EQ(recorded.output.find("libSDL2"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(mix));
}
#endif

}  // namespace
}  // namespace tb::test
