// SPDX-License-Identifier: MIT
// Replays in the tools: `tiltball replay FILE` plays one back in the window, and `tiltball sim`
// plays one headless (--replay FILE) or records its own run (--record FILE). A replay that
// cannot be read is refused before anything starts, so it changes nothing.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace CLI {
class App;
}

namespace tb {

class Runtime;
class EngineSystem;
namespace input {
class ScriptSource;
}
namespace replay {
class ReplayPlayer;
class RunTracker;
}  // namespace replay

struct ReplayOptions {
  std::filesystem::path file;
  std::filesystem::path dataDir;
  double speed = 1.0;  // playback speed in the window (frames keep their recorded lengths)
};

CLI::App* AddReplayCommand(CLI::App& app, ReplayOptions& options);
// Exit code: 0 played back to the recorded final state, 1 the replay cannot be read or the run
// came out differently, 2 bad arguments.
int RunReplay(const ReplayOptions& options);

// What `tiltball sim` does with --replay and --record.
class SimReplay {
 public:
  SimReplay();
  ~SimReplay();
  // Reads --replay (if given): false after printing why. `scene` and `frames` become the
  // replay's when the replay gives them.
  bool Prepare(const std::filesystem::path& replayFile, const std::filesystem::path& recordFile, std::string& scene,
               long& frames, bool framesGiven);
  // Before the first scene starts. The script's clicks go into the recording.
  void Attach(Runtime& runtime, const input::ScriptSource* script);
  // The real length of the next frame.
  double NextFrameSeconds(double fallback) const;
  // After the last frame: writes the recording, checks the playback. 0 fine, 1 a problem.
  int Finish(Runtime& runtime);

 private:
  std::unique_ptr<replay::ReplayPlayer> player_;
  std::unique_ptr<replay::RunTracker> tracker_;
  std::unique_ptr<EngineSystem> capture_;
  std::unique_ptr<EngineSystem> clicks_;
  std::filesystem::path replayFile_;
  std::filesystem::path recordFile_;
  std::string playedDigest_;
  bool captured_ = false;
};

}  // namespace tb
