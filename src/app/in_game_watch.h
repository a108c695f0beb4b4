// SPDX-License-Identifier: MIT
// Watching a kept run from the replays screen, in the game's own window: the replay becomes the
// input source for as long as it plays (as `tiltball replay` plays one), the systems of the
// player's own play (the run tracker, the ghost race) are set aside, so nothing of it is kept and
// no ghost is drawn in it, and at its end, or at Esc, the game is back on the replays screen with the
// player's own input. A run watched to its end, that came out as recorded, gains its ghost track
// beside its file when it had none (a run kept before ghosts were, or imported without one), so
// it can be raced from then on.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tb {

class EngineSystem;
class Runtime;
class Window;
namespace input {
class SdlSource;
}
namespace replay {
class PlaybackWatch;
class ReplayPlayer;
}  // namespace replay

class InGameWatch {
 public:
  // `ownPlay`: the systems set aside while a run is watched, in the order they run.
  InGameWatch(Runtime& runtime, Window& window, input::SdlSource& sdl, std::vector<EngineSystem*> ownPlay);
  ~InGameWatch();

  // Starts playing the replay (from the replays screen); false with `error` when it does not read.
  bool Start(const std::filesystem::path& replayFile, std::string& error);
  bool Watching() const { return player_ != nullptr; }
  // One frame of the playback, in place of the game's own; ends it when the replay is over.
  void Step();
  // The window's events while watching: Esc or a controller's B ends the playback.
  void HandleEvent(const SDL_Event& event);

 private:
  void Stop();
  void KeepTrack();
  Runtime& runtime_;
  Window& window_;
  input::SdlSource& sdl_;
  std::vector<EngineSystem*> ownPlay_;
  std::unique_ptr<replay::ReplayPlayer> player_;
  std::unique_ptr<replay::PlaybackWatch> playback_;
  std::filesystem::path file_;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  int holdFrames_ = 0;  // the last picture stays a moment
  bool stopRequested_ = false;
};

}  // namespace tb
