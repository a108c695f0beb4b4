// SPDX-License-Identifier: MIT
#include "app/play_command.h"

#include <SDL.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>

#include "app/desktop_settings/desktop_settings_controller.h"
#include "app/in_game_watch.h"
#include "app/window_options.h"
#include "app/world_board_option.h"
#include "platform/core/log.h"
#include "platform/input/sdl_source.h"
#include "platform/prefs/prefs.h"
#include "platform/render/display.h"
#include "platform/runtime/early_start.h"
#include "platform/runtime/frame_loop.h"
#include "platform/runtime/runtime.h"
#include "replay/ghost_race.h"
#include "replay/replay_library.h"
#include "replay/replay_store.h"
#include "replay/replay_text.h"
#include "replay/run_tracker.h"

namespace tb {

using namespace desktop_settings;

namespace {

// Everything a player's run holds. The frame loop owns it: in the browser the loop goes on after
// RunPlay has returned.
struct PlaySession {
  PlaySession(std::unique_ptr<Runtime> started, const DesktopSettings& settings, const std::filesystem::path& dataDir,
              const std::string& boardOption)
      : runtime(std::move(started)),
        window(runtime->GetDisplay()->GetWindow()),
        desktop(runtime->Prefs(), settings),
        runs(runtime->GetEngine(), runtime->Input(), {.record = true, .source = "play"}),
        replays(DataDirectory(dataDir) / "replays"),
        ghosts({.replaysFolder = replays.Folder(), .always = false}),
        watch(*runtime, window, sdl, {&runs, &ghosts}) {
    sdl.AddEventListener([this](const SDL_Event& event) { window.HandleEvent(event); });
    replay::SetReplaysFolder(replays.Folder());
    replay::SetWatchHandler(
        [this](const std::filesystem::path& file, std::string& error) { return watch.Start(file, error); });
    // After the window's listener, so it sees what F11 and resizes have done.
    desktop.AttachWindow(&window);
    desktop.AttachTilt(&sdl.Tilt());
    desktop.ListenTo(sdl);
    runtime->SetInputSource(&sdl);
    // With a world board, every cleared run also goes up to be played again and ranked.
    board = StartWorldBoard(boardOption, dataDir);
    // Every run of a stage is recorded; the data folder keeps each stage's best and the last few.
    runs.SetOnRun([this](const replay::Replay& run) {
      std::string keepError;
      if (!replays.Keep(run, &runs.Ghost(), keepError))
        log::Warning("the replay of this run was not kept: " + keepError);
      const bool cleared = run.outcome == replay::Outcome::Goal || run.outcome == replay::Outcome::Ending;
      // Switched off in the options: nothing goes up.
      services::BoardClient* world = services::WorldBoard();
      if (world && cleared) world->Submit(replay::ToText(run), run.scene);
    });
    runtime->GetEngine().AddSystem(&runs);
    // The ghost of a best (or chosen) run, drawn beside the ball in every stage when ghosts are on.
    runtime->GetEngine().AddSystem(&ghosts);
  }

  void Detach() {
    services::SetWorldBoard(nullptr);
    replay::SetWatchHandler(nullptr);
    replay::SetReplaysFolder({});
    runtime->GetEngine().RemoveSystem(&ghosts);
    runtime->GetEngine().RemoveSystem(&runs);
    runtime->SetInputSource(nullptr);
  }

  std::unique_ptr<Runtime> runtime;
  Window& window;
  input::SdlSource sdl;
  DesktopSettingsController desktop;
  replay::RunTracker runs;
  replay::ReplayStore replays;
  replay::GhostRace ghosts;
  InGameWatch watch;
  std::unique_ptr<services::BoardClient> board;
  long frame = 0;
};

}  // namespace

void AddPlayOptions(CLI::App& app, PlayOptions& options) {
  DesktopSettingsOverrides& s = options.settings;
  app.add_option("--scene", options.scene, "first scene to play")->capture_default_str();
  app.add_option("--data-dir", options.dataDir,
                 "folder of the preferences store and settings (default: $XDG_DATA_HOME/tiltball)");
  // Out-of-range values on the command line are refused (exit 2): the player typed them just now.
  app.add_option("--width", s.windowWidth,
                 "window width in points, this run only (a size you drag the window to is remembered)")
      ->check(CLI::Range(kMinWindowSize, kMaxWindowSize));
  app.add_option("--height", s.windowHeight, "window height in points, this run only")
      ->check(CLI::Range(kMinWindowSize, kMaxWindowSize));
  auto* fullscreen = app.add_flag_callback(
      "--fullscreen", [&s] { s.fullscreen = true; }, "start in fullscreen this run (F11 toggles and is remembered)");
  auto* windowed = app.add_flag_callback(
      "--windowed", [&s] { s.fullscreen = false; }, "start in a window this run");
  fullscreen->excludes(windowed);
  app.add_option("--volume", s.masterVolume, "master volume in percent (0..100), this run only")
      ->check(CLI::Range(0, 100));
  app.add_option("--mouse-sensitivity", s.mouseSensitivity, "mouse tilt in percent of the standard, this run only")
      ->check(CLI::Range(kMinSensitivity, kMaxSensitivity));
  auto* invert = app.add_flag_callback(
      "--invert-tilt", [&s] { s.invertTilt = true; }, "moving the mouse or stick up tilts back, this run only");
  auto* noInvert = app.add_flag_callback(
      "--no-invert-tilt", [&s] { s.invertTilt = false; }, "moving up tilts forward, this run only");
  invert->excludes(noInvert);
  app.add_option("--board", options.board,
                 "world board to send cleared runs to and show, e.g. https://board.example (default: $TILTBALL_BOARD, "
                 "else \"url\" in world-board.json in the data folder)");
  app.add_option("--safe-area", options.safeArea, "safe area x,y,w,h in screen pixels (testing)");
  app.add_option("--frames", options.frames, "stop after this many frames (0: play until the window closes)")
      ->check(CLI::NonNegativeNumber);
}

int RunPlay(const PlayOptions& options) {
  if (!options.safeArea.empty() && !ApplySafeAreaOption(options.safeArea)) return 2;
  // The first scene's parse and pictures go to worker threads now, while the store, the sound
  // device and the window open; the first frame takes what they made.
  auto early = std::make_shared<EarlyStart>(options.scene);
  // The store is opened first: the window opens at the size and mode the player left it in.
  std::unique_ptr<PrefsStore> store = PrefsStore::Open(PrefsFile(options.dataDir));
  const DesktopSettings settings = Resolve(Read(*store), options.settings);

  RuntimeOptions runtimeOptions;
  runtimeOptions.window = true;
  runtimeOptions.windowWidth = settings.windowWidth;
  runtimeOptions.windowHeight = settings.windowHeight;
  runtimeOptions.fullscreen = settings.fullscreen;
  runtimeOptions.audio = RuntimeAudio::Device;
  runtimeOptions.dataDir = options.dataDir;
  std::string error;
  auto runtime = Runtime::Create(runtimeOptions, std::move(store), &error);
  if (!runtime) {
    std::fprintf(stderr, "tiltball: %s\n", error.c_str());
    return 1;
  }
  auto session = std::make_shared<PlaySession>(std::move(runtime), settings, options.dataDir, options.board);
  const std::string loadError = session->runtime->Start(options.scene, *early);
  if (!loadError.empty()) {
    std::fprintf(stderr, "tiltball: scene \"%s\" cannot be loaded:\n%s\n", options.scene.c_str(), loadError.c_str());
    session->Detach();
    return 1;
  }
  const long frames = options.frames;
  RunFrameLoop(
      [session, frames, early](double seconds) {
        if (session->window.CloseRequested() || session->sdl.QuitRequested()) return false;
        if (frames > 0 && session->frame >= frames) return false;
        ++session->frame;
        if (session->watch.Watching()) {
          session->watch.Step();
        } else {
          session->runtime->Step(seconds);
        }
        // The first frame has taken its pictures: the workers end, and what is left goes.
        if (session->frame == 1) early->Finish();
        if (session->board) session->board->Poll();
        return true;
      },
      [session] {
        services::SetWorldBoard(nullptr);
        session->runs.Finish();
        session->Detach();
      });
  return 0;
}

}  // namespace tb
