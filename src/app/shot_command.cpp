// SPDX-License-Identifier: MIT
#include "app/shot_command.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/script_actions.h"
#include "app/window_options.h"
#include "app/world_board_option.h"
#include "platform/input/script_source.h"
#include "platform/prefs/prefs.h"
#include "platform/render/display.h"
#include "platform/runtime/runtime.h"
#include "replay/ghost_race.h"
#include "replay/replay_library.h"
#include "replay/replay_player.h"
#include "replay/replay_text.h"

namespace tb {

// Makes one picture by stepping a scene in a hidden window and saving the display after the last
// frame. The optional parts (script, ghost race, replay, world board) are all in place before the
// scene starts, so its first frame already sees them. Script and replay act as input sources,
// while race, replay and script actions also join the engine as systems. The result is 2 for bad
// arguments and 1 when something cannot be read, created, loaded or saved.
int RunShot(const ShotOptions& options) {
  if (options.out.empty()) {
    std::fprintf(stderr, "tiltball shot: --out FILE.png is required\n");
    return 2;
  }
  if (!options.safeArea.empty() && !ApplySafeAreaOption(options.safeArea)) return 2;
  std::string error;
  // Declared before the runtime, so it is destroyed after it: the runtime and the actions use this
  // object through plain pointers.
  std::unique_ptr<input::ScriptSource> script;
  if (!options.input.empty()) {
    script = input::ScriptSource::FromFile(options.input, error);
    if (!script) {
      std::fprintf(stderr, "tiltball shot: %s\n", error.c_str());
      return 1;
    }
  }
  RuntimeOptions runtimeOptions;
  runtimeOptions.window = true;
  runtimeOptions.hiddenWindow = true;
  runtimeOptions.windowWidth = options.width;
  runtimeOptions.windowHeight = options.height;
  runtimeOptions.dataDir = options.dataDir;
  auto runtime = Runtime::Create(runtimeOptions, &error);
  if (!runtime) {
    std::fprintf(stderr, "tiltball shot: %s\n", error.c_str());
    return 1;
  }
  std::unique_ptr<replay::GhostRace> race;
  if (!options.ghost.empty()) {
    replay::GhostTrack track;
    if (!replay::ReadGhostFile(options.ghost, track, error)) {
      std::fprintf(stderr, "tiltball shot: %s\n", error.c_str());
      return 1;
    }
    // The label is the file name without its folders: runs/best.json is shown as best.json.
    replay::ChooseGhost({.track = std::move(track), .label = options.ghost.filename().string()});
    race = std::make_unique<replay::GhostRace>(replay::GhostRaceOptions{.replaysFolder = {}, .always = true});
    runtime->GetEngine().AddSystem(race.get());
  }
  std::unique_ptr<replay::ReplayPlayer> player;
  if (!options.replay.empty()) {
    replay::Replay recorded;
    if (!replay::ReadFile(options.replay, recorded, error)) {
      std::fprintf(stderr, "tiltball shot: %s\n", error.c_str());
      return 1;
    }
    player = std::make_unique<replay::ReplayPlayer>(std::move(recorded));
    runtime->SetInputSource(player.get());
    runtime->GetEngine().AddSystem(player.get());
  }
  // The replays screen shows the runs kept in the data folder, as the game does.
  if (!options.dataDir.empty()) replay::SetReplaysFolder(DataDirectory(options.dataDir) / "replays");
  if (script) runtime->SetInputSource(script.get());
  ScriptActions actions(runtime->GetEngine(), script.get());
  runtime->GetEngine().AddSystem(&actions);
  // With a world board ($TILTBALL_BOARD), its answers are waited for so the picture shows them. It
  // is set before the scene starts, as when playing, so the scene's screens see it from the first.
  WorldBoardScope boardScope;
  // The empty first argument leaves the choice to the environment and then the settings file. Null
  // means offline, and the wait in the frame loop is then skipped. Client and scope are both
  // declared after the runtime, so the game's board pointer is cleared before the runtime is
  // destroyed.
  std::unique_ptr<services::BoardClient> board = StartWorldBoard("", options.dataDir);
  const std::string loadError = runtime->Start(options.scene);
  if (!loadError.empty()) {
    std::fprintf(stderr, "tiltball shot: scene \"%s\" cannot be loaded:\n%s\n", options.scene.c_str(),
                 loadError.c_str());
    runtime->GetEngine().RemoveSystem(&actions);
    if (race) runtime->GetEngine().RemoveSystem(race.get());
    if (player) runtime->GetEngine().RemoveSystem(player.get());
    runtime->SetInputSource(nullptr);
    return 1;
  }
  // At least one frame runs, so there is something to save: 0 or -5 becomes 1, 60 stays 60.
  for (long i = 0; i < std::max(options.frames, 1L); ++i) {
    if (player) {
      runtime->Step(player->FrameSeconds());
    } else {
      runtime->Step();
    }
    // Waits in real time, without stepping the game, for at most 500 polls of 10 ms, about 5
    // seconds. The limit holds per frame, so with a board that never answers 60 frames can take
    // some 5 minutes.
    for (int wait = 0; board && board->Pending() > 0 && wait < 500; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      board->Poll();
    }
  }
  const bool saved = runtime->GetDisplay()->GetRenderer().SaveScreenshot(options.out);
  // These locals are destroyed before the runtime, so the engine must let go of them first. The
  // picture is already saved by then.
  runtime->GetEngine().RemoveSystem(&actions);
  if (race) runtime->GetEngine().RemoveSystem(race.get());
  if (player) runtime->GetEngine().RemoveSystem(player.get());
  runtime->SetInputSource(nullptr);
  replay::SetReplaysFolder({});
  return saved ? 0 : 1;
}

}  // namespace tb
