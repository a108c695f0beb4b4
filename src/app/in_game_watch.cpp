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
#include "replay/ghost_track.h"
#include "replay/playback_watch.h"
#include "replay/replay_player.h"
#include "replay/replay_text.h"

namespace tb {
namespace {
// Plays a recorded run in the game's window and then hands the game back to the player. Start
// reads the replay, takes out the player's own systems and puts the replay in as input source;
// Step then drives each frame until the recording or the player ends it, and Stop reverses the
// setup and loads the replays screen. player_ doubles as the "watching" state, so it is set only
// once the file has been read.
constexpr int kHoldFrames = 90;
constexpr const char* kReplaysScene = "Replays";
}  // namespace

InGameWatch::InGameWatch(Runtime& runtime, Window& window, input::SdlSource& sdl, std::vector<EngineSystem*> ownPlay)
    : runtime_(runtime), window_(window), sdl_(sdl), ownPlay_(std::move(ownPlay)) {}

// The engine and the runtime were given plain pointers to these objects, so both are detached
// before the members are freed. No scene is loaded here.
InGameWatch::~InGameWatch() {
  if (player_) {
    runtime_.GetEngine().RemoveSystem(playback_.get());
    runtime_.GetEngine().RemoveSystem(player_.get());
    runtime_.SetInputSource(&sdl_);
  }
}

bool InGameWatch::Start(const std::filesystem::path& replayFile, std::string& error) {
  // A second call during a playback is refused and leaves error as it was.
  if (player_) return false;
  replay::Replay recorded;
  // Nothing has been changed yet, so an unreadable file leaves the game as it was.
  if (!replay::ReadFile(replayFile, recorded, error)) return false;
  // Copied now because recorded is moved into the player on the next line, while the name is
  // needed for the load at the end.
  const std::string scene = recorded.scene;
  player_ = std::make_unique<replay::ReplayPlayer>(std::move(recorded));
  playback_ = std::make_unique<replay::PlaybackWatch>(runtime_.GetEngine(), *player_);
  file_ = replayFile;
  // A watched run is not the player's: nothing of it is kept or timed, and no ghost is raced in it.
  for (EngineSystem* system : ownPlay_) runtime_.GetEngine().RemoveSystem(system);
  runtime_.SetInputSource(player_.get());
  runtime_.GetEngine().AddSystem(player_.get());
  runtime_.GetEngine().AddSystem(playback_.get());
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
  // Only a request: Step acts on it once the event queue is empty, so the player is not destroyed
  // in the middle of the loop.
  if (escape || back) stopRequested_ = true;
}

void InGameWatch::Step() {
  if (!player_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    window_.HandleEvent(event);
    HandleEvent(event);
  }
  // The counter moves only once the recording has finished. The 91st such call stops, so the
  // picture stays for 90 frames.
  if (player_->Finished() && ++holdFrames_ > kHoldFrames) stopRequested_ = true;
  // Stop frees player_, so the step below must not be reached after it.
  if (stopRequested_) return Stop();
  // The frame length comes from the recording, not from the real clock.
  runtime_.Step(player_->FrameSeconds());
}

void InGameWatch::Stop() {
  Engine& engine = runtime_.GetEngine();
  // Has to come first, as it reads both the player and the playback watch, which are freed below.
  KeepTrack();
  engine.RemoveSystem(playback_.get());
  engine.RemoveSystem(player_.get());
  // The watch was built over the player, so it goes first.
  playback_.reset();
  player_.reset();
  runtime_.SetInputSource(&sdl_);
  for (EngineSystem* system : ownPlay_) engine.AddSystem(system);
  window_.SetReportsApplicationPause(true);
  screen::SetSize(screenWidth_, screenHeight_);
  time::SetTimeScale(1.0f);
  if (MusicPlayer* music = MusicPlayer::Get()) {
    music->StopBGM();
    music->StartBGM1();
  }
  scene::Load(kReplaysScene);
}

void InGameWatch::KeepTrack() {
  // A run ended early has an incomplete track, so nothing is kept of it.
  if (!player_->Finished()) return;
  // An empty digest means that no final state has been captured yet, and the comparison below
  // needs one.
  if (playback_->Digest().empty()) playback_->Capture();
  if (!playback_->MatchesRecording() || playback_->Track().Empty()) return;
  std::string text, error;
  replay::GhostTrack track = playback_->Track();
  replay::GhostTrack kept;
  // ReadGhostBeside succeeding means a ghost is already there, and it is left untouched.
  if (!replay::ReadWhole(file_, text) || replay::ReadGhostBeside(file_, text, track.scene, kept)) return;
  track.replayCheck = replay::ReplayCheckOf(text);
  if (!replay::WriteGhostFile(replay::GhostFileFor(file_), track, error)) {
    log::Warning("the watched run's ghost was not kept: " + error);
  }
}

}  // namespace tb
