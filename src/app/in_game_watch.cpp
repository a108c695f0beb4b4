// SPDX-License-Identifier: MIT
#include "app/in_game_watch.h"

#include "audio/music_player.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/screen.h"
#include "platform/input/sdl_source.h"
#include "platform/render/window.h"
#include "platform/runtime/runtime.h"
#include "replay/replay_player.h"
#include "replay/replay_text.h"
#include "replay/run_tracker.h"

namespace tb {
namespace {
constexpr int kHoldFrames = 90;
constexpr const char* kReplaysScene = "Replays";
}  // namespace

InGameWatch::InGameWatch(Runtime& runtime, Window& window, input::SdlSource& sdl, replay::RunTracker& tracker)
    : runtime_(runtime), window_(window), sdl_(sdl), tracker_(tracker) {}

InGameWatch::~InGameWatch() {
  if (player_) {
    runtime_.GetEngine().RemoveSystem(player_.get());
    runtime_.SetInputSource(&sdl_);
  }
}

bool InGameWatch::Start(const std::filesystem::path& replayFile, std::string& error) {
  if (player_) return false;
  replay::Replay recorded;
  if (!replay::ReadFile(replayFile, recorded, error)) return false;
  const std::string scene = recorded.scene;
  player_ = std::make_unique<replay::ReplayPlayer>(std::move(recorded));
  // A watched run is not the player's: nothing of it is kept or timed.
  runtime_.GetEngine().RemoveSystem(&tracker_);
  runtime_.SetInputSource(player_.get());
  runtime_.GetEngine().AddSystem(player_.get());
  // The recording carries the run's own pause reports; the window must not add any.
  window_.SetReportsApplicationPause(false);
  screenWidth_ = screen::Width();
  screenHeight_ = screen::Height();
  holdFrames_ = 0;
  stopRequested_ = false;
  if (MusicPlayer* music = MusicPlayer::Get()) music->StopBGM();
  time::SetTimeScale(1.0f);
  scene::Load(scene);
  log::Write("watching " + replayFile.string());
  return true;
}

void InGameWatch::HandleEvent(const SDL_Event& event) {
  const bool escape = event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE;
  const bool back = event.type == SDL_CONTROLLERBUTTONDOWN && event.cbutton.button == SDL_CONTROLLER_BUTTON_B;
  if (escape || back) stopRequested_ = true;
}

void InGameWatch::Step() {
  if (!player_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    window_.HandleEvent(event);
    HandleEvent(event);
  }
  if (player_->Finished() && ++holdFrames_ > kHoldFrames) stopRequested_ = true;
  if (stopRequested_) return Stop();
  runtime_.Step(player_->FrameSeconds());
}

void InGameWatch::Stop() {
  Engine& engine = runtime_.GetEngine();
  engine.RemoveSystem(player_.get());
  player_.reset();
  runtime_.SetInputSource(&sdl_);
  engine.AddSystem(&tracker_);
  window_.SetReportsApplicationPause(true);
  screen::SetSize(screenWidth_, screenHeight_);
  time::SetTimeScale(1.0f);
  if (MusicPlayer* music = MusicPlayer::Get()) {
    music->StopBGM();
    music->StartBGM1();
  }
  scene::Load(kReplaysScene);
}

}  // namespace tb
