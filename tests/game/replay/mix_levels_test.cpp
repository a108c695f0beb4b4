// SPDX-License-Identifier: MIT
// The game's mix as a player hears it, rendered through the tiltball program (`sim --audio-out`):
// no scene ever puts a sample above -1 dBFS, and at route speed the rolling sounds sit under
// the stage music.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_tool.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;

constexpr double kFps = 60.0;  // the virtual clock of sim and of the recorded solutions

struct Wav {
  int rate = 0;
  std::vector<float> samples;  // interleaved stereo
};

Wav ReadWav(const fs::path& file) {
  SF_INFO info{};
  SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
  if (!sound) return {};
  Wav wav{info.samplerate, std::vector<float>(size_t(info.frames) * info.channels)};
  sf_readf_float(sound, wav.samples.data(), info.frames);
  sf_close(sound);
  return wav;
}

double Rms(const Wav& wav, double from, double to) {
  const size_t begin = std::min(wav.samples.size(), size_t(from * wav.rate) * 2);
  const size_t end = std::min(wav.samples.size(), size_t(to * wav.rate) * 2);
  double sum = 0.0;
  for (size_t i = begin; i < end; ++i) sum += double(wav.samples[i]) * wav.samples[i];
  return end > begin ? std::sqrt(sum / double(end - begin)) : 0.0;
}

double Db(double ratio) { return 20.0 * std::log10(ratio); }

fs::path TempDir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("tiltball-mix-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

fs::path Solution(const std::string& stage) { return fs::path(TILTBALL_SOLUTIONS) / (stage + ".replay"); }

// Each stage along its solution (walls, switches, jump pads, the goal and its fanfare); the menus
// and the ending as they start.
class SceneMix : public ::testing::TestWithParam<std::string> {};

TEST_P(SceneMix, NoSampleAboveMinusOneDecibel) {
  const std::string scene = GetParam();
  if (!fs::exists(fs::path(TILTBALL_SCENES) / (scene + ".json"))) GTEST_SKIP() << scene << " is not there yet";
  const fs::path dir = TempDir(scene);
  const fs::path wav = dir / "mix.wav";
  std::vector<std::string> args = {"sim", "--audio-out", wav.string(), "--data-dir", (dir / "data").string()};
  if (fs::exists(Solution(scene))) {
    args.insert(args.end(), {"--replay", Solution(scene).string()});
  } else {
    args.insert(args.end(), {"--scene", scene, "--frames", "900"});
  }
  const ToolResult run = RunTool(args);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Wav mix = ReadWav(wav);
  ASSERT_FALSE(mix.samples.empty()) << wav;
  float peak = 0.0f;
  for (float sample : mix.samples) peak = std::max(peak, std::fabs(sample));
  EXPECT_LE(Db(peak), -1.0 + 1e-3) << scene << ": peak " << peak;
  EXPECT_GT(Db(peak), -30.0) << scene << ": something is heard";
  fs::remove_all(dir);
}

std::vector<std::string> Scenes() {
  std::vector<std::string> names = {"Splash", "Title", "StageSelect", "Ending"};
  for (int n = 1; n <= 25; ++n) names.push_back("Stage" + std::to_string(n));
  return names;
}

INSTANTIATE_TEST_SUITE_P(Game, SceneMix, ::testing::ValuesIn(Scenes()),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

// One solution rendered twice, with the music muted and with the effects muted (the stored
// switches), and the ball's rolling outputs dumped every frame.
struct SplitRun {
  Wav effects;
  Wav music;
  std::map<long, nlohmann::json> ball;  // frame -> the ball's dump
};

SplitRun RenderSplit(const std::string& stage) {
  SplitRun split;
  const fs::path dir = TempDir(stage + "-split");
  for (const char* muted : {"BGMMute", "SEMute"}) {
    const fs::path data = dir / muted;
    EXPECT_EQ(RunTool({"prefs", "set", muted, "1", "--data-dir", data.string()}).exitCode, 0);
    const fs::path wav = dir / (std::string(muted) + ".wav");
    const fs::path trace = dir / (std::string(muted) + ".jsonl");
    const ToolResult run = RunTool({"sim", "--replay", Solution(stage).string(), "--data-dir", data.string(),
                                    "--audio-out", wav.string(), "--trace", trace.string(), "--watch", "Player"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    (std::string(muted) == "BGMMute" ? split.effects : split.music) = ReadWav(wav);
    if (std::string(muted) == "BGMMute") {
      std::ifstream lines(trace);
      for (std::string line; std::getline(lines, line);) {
        auto doc = nlohmann::json::parse(line, nullptr, false);
        if (doc.is_object() && doc.value("dump", "") == "Player")
          split.ball[doc["frame"].get<long>()] = doc["components"];
      }
    }
  }
  fs::remove_all(dir);
  return split;
}

// The median level of the effects over 0.1 s stretches in which `rolling` holds for every frame,
// against the stage music's level over the whole run; nullopt-like -inf when no stretch qualifies.
template <class Pred>
double RollingUnderMusicDb(const SplitRun& split, Pred rolling, int& stretches) {
  std::vector<double> levels;
  for (const auto& [frame, components] : split.ball) {
    bool all = true;
    for (long f = frame; f < frame + 6 && all; ++f) {
      const auto found = split.ball.find(f);
      all = found != split.ball.end() && rolling(found->second);
    }
    if (all) levels.push_back(Rms(split.effects, frame / kFps, (frame + 6) / kFps));
  }
  stretches = int(levels.size());
  if (levels.empty()) return -INFINITY;
  std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
  const double music = Rms(split.music, 1.0, double(split.music.samples.size()) / 2 / split.music.rate);
  return Db(levels[levels.size() / 2] / music);
}

TEST(RollingMix, AtRouteSpeedTheRollSitsSixToTenDecibelsUnderTheMusic) {
  struct Row {
    const char* stage;
    const char* what;
    bool (*rolling)(const nlohmann::json& ball);
  } rows[] = {
      // Volume 0.13 per m/s on stone: 3.5 to 4.5 m/s, nothing on wood.
      {"Stage1", "the roll on stone",
       [](const nlohmann::json& b) {
         const double v = b["AudioOutput"]["volume"];
         return !b["AudioOutput"]["mute"].get<bool>() && v >= 0.455 && v <= 0.585 &&
                b["AudioOutput#2"]["volume"] == 0.0;
       }},
      // Volume 0.6 per m/s on wood: full from 1.7 m/s on.
      {"Stage17", "the roll on wood",
       [](const nlohmann::json& b) {
         return !b["AudioOutput#2"]["mute"].get<bool>() && b["AudioOutput#2"]["volume"].get<double>() >= 1.0;
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (!fs::exists(Solution(row.stage))) GTEST_SKIP() << "no solution of " << row.stage;
    const SplitRun split = RenderSplit(row.stage);
    ASSERT_FALSE(split.effects.samples.empty());
    ASSERT_FALSE(split.music.samples.empty());
    int stretches = 0;
    const double under = RollingUnderMusicDb(split, row.rolling, stretches);
    ASSERT_GE(stretches, 20) << "the solution of " << row.stage << " hardly rolls that way";
    EXPECT_LE(under, -6.0) << row.stage;
    EXPECT_GE(under, -10.0) << row.stage << ": the roll is barely heard";
  }
}

}  // namespace
}  // namespace tb::test
