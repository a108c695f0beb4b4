// SPDX-License-Identifier: MIT
#include "app/replay_command.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/input/input_system.h"
#include "platform/input/script_source.h"
#include "platform/render/display.h"
#include "platform/runtime/runtime.h"
#include "replay/final_state.h"
#include "replay/ghost_track.h"
#include "replay/replay_player.h"
#include "replay/replay_text.h"
#include "replay/run_tracker.h"
#include "replay/scene_digest.h"

namespace tb {
namespace {

// Captures the final state when the replay's scene is left in its last frame, as the recording
// did; a run that ends inside its scene is captured after the last frame.
class EndCapture : public EngineSystem {
 public:
  // Keeps references only, so the engine and the player must outlive this object.
  EndCapture(Engine& engine, const replay::ReplayPlayer& player) : engine_(engine), player_(player) {}
  // The objects must be read before the unload takes them away. The empty-digest test keeps the
  // first capture if another scene is left later, and leaving a scene before the replay has
  // finished captures nothing.
  void BeforeSceneUnload() override {
    if (player_.Finished() && digest_.empty()) Capture();
  }
  // Overwrites whatever was captured before, so callers check for an empty Digest() first. Digest
  // and ball position are taken together and describe the same moment.
  void Capture() {
    digest_ = replay::FinalDigest(engine_);
    ball_ = replay::BallPosition(engine_);
  }
  const std::string& Digest() const { return digest_; }
  Vec3 Ball() const { return ball_; }

 private:
  Engine& engine_;
  const replay::ReplayPlayer& player_;
  std::string digest_;
  Vec3 ball_{};
};

// Prints how the playback compares with the recording; 0 when it matches.
int Compare(const replay::Replay& recorded, const std::string& digest, Vec3 ball, const char* tool) {
  // With nothing to compare against, the playback counts as a success.
  if (recorded.finalDigest.empty()) {
    std::fprintf(stderr, "tiltball %s: the replay carries no final state to compare with\n", tool);
    return 0;
  }
  if (digest == recorded.finalDigest) {
    // A negative clear time leaves the " in ... s" part out. The temporary string behind c_str()
    // lives until the end of this call, which is long enough for the print.
    std::fprintf(stderr, "tiltball %s: %s %s%s, the same final state as recorded\n", tool, recorded.scene.c_str(),
                 replay::OutcomeName(recorded.outcome),
                 recorded.clearTime >= 0 ? (" in " + std::to_string(recorded.clearTime) + " s").c_str() : "");
    return 0;
  }
  // The digest decides, the ball is only a hint: %g prints six significant digits, so the two
  // positions can look alike in a run that still differs.
  std::fprintf(stderr,
               "tiltball %s: the run came out differently from the recording: the ball ends at [%g, %g, %g], "
               "recorded [%g, %g, %g]\n",
               tool, ball.x, ball.y, ball.z, recorded.finalBall.x, recorded.finalBall.y, recorded.finalBall.z);
  return 1;
}

// Hands the script's clicks of each frame to the recording (after the tracker has taken the
// frame's input).
class ScriptClicks : public EngineSystem {
 public:
  ScriptClicks(const input::ScriptSource& script, replay::RunTracker& tracker) : script_(script), tracker_(tracker) {}
  void OnUiInput() override {
    for (const input::ScriptAction& action : script_.FrameActions()) {
      if (action.kind == input::ScriptAction::Kind::Click) tracker_.NoteClick(action.objectName);
    }
  }

 private:
  const input::ScriptSource& script_;
  replay::RunTracker& tracker_;
};

// Only warns; the playback goes ahead and the final comparison decides. If either digest is empty
// there is nothing to judge by, and it stays silent.
void WarnChangedScene(const replay::Replay& replay, const char* tool) {
  const std::string now = replay::SceneDigest(replay.scene);
  if (!replay.sceneDigest.empty() && !now.empty() && now != replay.sceneDigest) {
    std::fprintf(stderr,
                 "tiltball %s: warning: %s has changed since this replay was recorded; it may play out differently\n",
                 tool, replay.scene.c_str());
  }
}

}  // namespace

// ---------------------------------------------------------------- tiltball replay

CLI::App* AddReplayCommand(CLI::App& app, ReplayOptions& options) {
  CLI::App* command = app.add_subcommand("replay", "play a replay back in the window");
  command->add_option("file", options.file, "the replay file")->required();
  command->add_option("--data-dir", options.dataDir, "folder of the preferences store (default: in memory only)");
  // The lower bound also keeps the division by speed in RunReplay away from zero.
  command->add_option("--speed", options.speed, "playback speed")->capture_default_str()->check(CLI::Range(0.05, 50.0));
  return command;
}

// Returns 1 if the file, the runtime or the scene fails, or if the final state differs from the
// recording; 0 if it matches, carries no final state or the window is closed early.
int RunReplay(const ReplayOptions& options) {
  std::string error;
  replay::Replay recorded;
  if (!replay::ReadFile(options.file, recorded, error)) {
    std::fprintf(stderr, "tiltball replay: %s\n", error.c_str());
    return 1;
  }
  WarnChangedScene(recorded, "replay");
  RuntimeOptions runtimeOptions;
  runtimeOptions.window = true;
  runtimeOptions.windowWidth = recorded.screenWidth;
  runtimeOptions.windowHeight = recorded.screenHeight;
  runtimeOptions.audio = RuntimeAudio::Device;
  runtimeOptions.dataDir = options.dataDir;
  runtimeOptions.memoryPrefs = options.dataDir.empty();
  auto runtime = Runtime::Create(runtimeOptions, &error);
  if (!runtime) {
    std::fprintf(stderr, "tiltball replay: %s\n", error.c_str());
    return 1;
  }
  Engine& engine = runtime->GetEngine();
  replay::ReplayPlayer player(recorded);
  EndCapture capture(engine, player);
  // The player is both the input source and an engine system, so it is hooked up twice here and
  // unhooked twice at the end. Both happen before Start, so the systems are in place when the
  // first scene loads.
  runtime->SetInputSource(&player);
  engine.AddSystem(&player);
  engine.AddSystem(&capture);
  const std::string loadError = runtime->Start(recorded.scene);
  if (!loadError.empty()) {
    std::fprintf(stderr, "tiltball replay: scene \"%s\" cannot be loaded:\n%s\n", recorded.scene.c_str(),
                 loadError.c_str());
    return 1;
  }
  Window& window = runtime->GetDisplay()->GetWindow();
  // The recording carries the run's own pause reports; the viewer's window must not add any.
  window.SetReportsApplicationPause(false);
  using Clock = std::chrono::steady_clock;
  // Deadlines add up from this one start time instead of from each wake-up, so late wake-ups do
  // not pile up. After a slow frame the next sleeps return at once until playback has caught up.
  auto due = Clock::now();
  while (!player.Finished() && !window.CloseRequested()) {
    const double seconds = player.FrameSeconds();
    runtime->Step(seconds);
    window.PumpEvents();
    // Speed changes only the wait, while Step still gets the recorded frame time, so the
    // simulation is the same at any speed. A frame of 1/60 s at speed 2 is stepped as 1/60 s and
    // shown for about 8.3 ms.
    due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds / options.speed));
    std::this_thread::sleep_until(due);
  }
  const bool complete = player.Finished();
  // A run that ended inside its scene has not been captured yet. This has to come before the hold
  // below, whose extra steps would carry the ball past the recorded end.
  if (complete && capture.Digest().empty()) capture.Capture();
  // Hold the last picture a moment before closing.
  for (int i = 0; complete && i < 90 && !window.CloseRequested(); ++i) {
    runtime->Step(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  // The player and the capture are destroyed before the runtime, being declared after it, so the
  // engine must let go of them first.
  engine.RemoveSystem(&capture);
  engine.RemoveSystem(&player);
  runtime->SetInputSource(nullptr);
  if (!complete) return 0;  // closed by the player
  return Compare(recorded, capture.Digest(), capture.Ball(), "replay");
}

// ---------------------------------------------------------------- tiltball sim --replay / --record

SimReplay::SimReplay() = default;
SimReplay::~SimReplay() = default;

// Fills in `scene` and, unless the caller gave a count, `frames` from the replay. Both stay
// untouched when it fails or when there is no replay. An empty `scene` accepts the replay's own.
bool SimReplay::Prepare(const std::filesystem::path& replayFile, const std::filesystem::path& recordFile,
                        std::string& scene, long& frames, bool framesGiven) {
  replayFile_ = replayFile;
  recordFile_ = recordFile;
  if (replayFile.empty()) return true;
  std::string error;
  replay::Replay recorded;
  if (!replay::ReadFile(replayFile, recorded, error)) {
    std::fprintf(stderr, "tiltball sim: %s\n", error.c_str());
    return false;
  }
  if (!scene.empty() && scene != recorded.scene) {
    std::fprintf(stderr, "tiltball sim: --scene %s does not match the replay's scene %s\n", scene.c_str(),
                 recorded.scene.c_str());
    return false;
  }
  WarnChangedScene(recorded, "sim");
  scene = recorded.scene;
  if (!framesGiven) frames = static_cast<long>(recorded.frames.size());
  // Moves the replay away, so the scene name and frame count have to be read from it first.
  player_ = std::make_unique<replay::ReplayPlayer>(std::move(recorded));
  return true;
}

void SimReplay::Attach(Runtime& runtime, const input::ScriptSource* script) {
  Engine& engine = runtime.GetEngine();
  if (player_) {
    runtime.SetInputSource(player_.get());
    engine.AddSystem(player_.get());
    capture_ = std::make_unique<EndCapture>(engine, *player_);
    engine.AddSystem(capture_.get());
  }
  // Best times are kept as the game keeps them; the run is recorded only when asked.
  {
    const bool record = !recordFile_.empty();
    tracker_ = std::make_unique<replay::RunTracker>(
        engine, runtime.Input(), replay::TrackerOptions{.record = record, .source = "sim", .anyScene = record});
    tracker_->SetOnRun([this](const replay::Replay& run) {
      // Later runs must not overwrite the file of the first one.
      if (captured_) return;  // the first scene's run
      captured_ = true;
      std::string error;
      const std::string text = replay::ToText(run);
      if (!replay::WriteWhole(recordFile_, text, "replay", error)) {
        std::fprintf(stderr, "tiltball sim: %s\n", error.c_str());
        return;
      }
      // The run's ghost track beside it (FILE.ghost), as the game keeps one beside each run.
      replay::GhostTrack ghost = tracker_->Ghost();
      if (ghost.Empty()) return;
      // The check is computed from the very text written to the replay file, which ties the ghost
      // to that recording.
      ghost.replayCheck = replay::ReplayCheckOf(text);
      if (!replay::WriteGhostFile(replay::GhostFileFor(recordFile_), ghost, error)) {
        std::fprintf(stderr, "tiltball sim: %s\n", error.c_str());
      }
    });
    engine.AddSystem(tracker_.get());
    if (script) {
      // Holds references to the script and the tracker, so Finish removes it before the tracker.
      clicks_ = std::make_unique<ScriptClicks>(*script, *tracker_);
      engine.AddSystem(clicks_.get());
    }
  }
}

// The recorded frame time applies only while the replay is running; before it starts, after it
// ends and without a replay the caller's own step is used.
double SimReplay::NextFrameSeconds(double fallback) const {
  return player_ && player_->Started() && !player_->Finished() ? player_->FrameSeconds() : fallback;
}

// Call after Attach. Returns 1 if a recording was asked for and no run arrived, or if a finished
// replay ended differently.
int SimReplay::Finish(Runtime& runtime) {
  Engine& engine = runtime.GetEngine();
  int status = 0;
  if (tracker_) {
    // Comes before the test of captured_ below, so a run handed over while finishing still counts.
    tracker_->Finish();
    if (clicks_) engine.RemoveSystem(clicks_.get());
    engine.RemoveSystem(tracker_.get());
    if (!recordFile_.empty() && !captured_) status = 1;
  }
  if (player_) {
    // The cast holds because Attach creates an EndCapture whenever there is a player.
    auto& capture = static_cast<EndCapture&>(*capture_);
    engine.RemoveSystem(capture_.get());
    engine.RemoveSystem(player_.get());
    runtime.SetInputSource(nullptr);
    // A replay cut short, for example by a smaller frame count, is not compared and does not
    // change the status.
    if (player_->Finished()) {
      if (capture.Digest().empty()) capture.Capture();
      // Combined with |= so that a matching replay cannot clear a recording failure: 1 | 0 stays
      // 1.
      status |= Compare(player_->GetReplay(), capture.Digest(), capture.Ball(), "sim");
    }
  }
  return status;
}

}  // namespace tb
