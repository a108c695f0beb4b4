// SPDX-License-Identifier: MIT
#include "stage_runs.h"

#include <algorithm>
#include <cstdlib>

#include "audio/music_player.h"
#include "audio/sound_controller.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "replay/autopilot.h"
#include "replay/replay_text.h"
#include "replay/route.h"
#include "replay/run_tracker.h"
#include "services/admob_manager.h"
#include "stage/player.h"
#include "stage/stage_state.h"

namespace tb::game_bench {

// Finds the game's stages and supplies a recorded run for each, so that a benchmark can replay it.
// GetStageRun prefers a solution file and otherwise lets Autoplay drive a headless runtime along
// the stage's route while a tracker records it. Autoplay calls ForgetLastRuntime before it creates
// its runtime, because single instances are shared by the whole process.
std::vector<std::string> StageNames(const std::filesystem::path& sceneFolder) {
  std::vector<std::pair<int, std::string>> found;
  std::error_code ec;
  // With the error code a folder that cannot be opened gives an empty list and no exception.
  for (const auto& entry : std::filesystem::directory_iterator(sceneFolder, ec)) {
    const std::string name = entry.path().stem().string();
    if (entry.path().extension() != ".json" || !name.starts_with("Stage") || name.size() <= 5) continue;
    if (!std::all_of(name.begin() + 5, name.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    // Paired with its number so that Stage10 sorts after Stage2, not before it as text would.
    found.emplace_back(std::atoi(name.c_str() + 5), name);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  for (auto& [number, name] : found) names.push_back(name);
  return names;
}

void ForgetLastRuntime() {
  MusicPlayer::instance = nullptr;
  AdmobManager::instance = nullptr;
  SoundController::instance = nullptr;
  stage::Reset();
}

namespace {

bool Autoplay(const std::string& stage, replay::Replay& out, std::string& error) {
  replay::Route route;
  if (!replay::LoadRoute(stage, route, error)) return false;
  ForgetLastRuntime();
  RuntimeOptions options;
  options.memoryPrefs = true;
  auto runtime = Runtime::Create(options, &error);
  if (!runtime) return false;
  Engine& engine = runtime->GetEngine();
  replay::Autopilot pilot(route);
  runtime->SetInputSource(&pilot);
  replay::RunTracker tracker(engine, runtime->Input(), {.record = true, .source = "autoplay"});
  bool have = false;
  // Keeps the first run reported; a later one, also from Finish, does not replace it.
  tracker.SetOnRun([&](const replay::Replay& run) {
    if (have) return;
    out = run;
    have = true;
  });
  engine.AddSystem(&tracker);
  if (const std::string loadError = runtime->Start(stage); !loadError.empty()) {
    engine.RemoveSystem(&tracker);
    error = loadError;
    return false;
  }
  // A frame limit from the route's length at 60 frames a second, with two steps to spare: 10 steps
  // allow 12 * kStepTimeout * 60 frames.
  const long limit = static_cast<long>((route.steps.size() + 2) * replay::Autopilot::kStepTimeout * 60.0);
  for (long frame = 0; frame < limit && !have; ++frame) {
    runtime->Step();
    const auto state = pilot.GetState();
    if (state == replay::Autopilot::State::Done || state == replay::Autopilot::State::Failed) break;
  }
  // Called before `have` is tested, as closing the tracker may still deliver the run.
  tracker.Finish();
  engine.RemoveSystem(&tracker);
  runtime->SetInputSource(nullptr);
  if (!have || (out.outcome != replay::Outcome::Goal && out.outcome != replay::Outcome::Ending)) {
    error = stage + ": the autopilot did not reach the goal" +
            (pilot.GetState() == replay::Autopilot::State::Failed ? " (" + pilot.Failure() + ")" : std::string());
    return false;
  }
  return true;
}

}  // namespace

bool GetStageRun(const std::string& stage, const std::filesystem::path& solutions, StageRun& out, std::string& error) {
  // A .replay file wins over a .txt one. A file that exists but cannot be read is an error and
  // does not fall back to the autopilot.
  for (const char* extension : {".replay", ".txt"}) {
    const auto file = solutions / (stage + extension);
    if (!std::filesystem::exists(file)) continue;
    if (!replay::ReadFile(file, out.replay, error)) return false;
    out.source = file.string();
    return true;
  }
  out.source = "autopilot";
  return Autoplay(stage, out.replay, error);
}

}  // namespace tb::game_bench
