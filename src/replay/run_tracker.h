// SPDX-License-Identifier: MIT
// RunTracker: joins the frame loop of a program that plays stages. For every run of a stage
// (from the moment its scene takes over until it is left) it
// - keeps the stage's best clear time in the preferences store ("Stage3BestTime", milliseconds
//   of game time from the release of the ball to the goal; only ever lowered; a stored value
//   outside 1..86,400,000 counts as none, with a warning), and
// - when asked, records the run as a replay: the clock and process-wide state at the start, and
//   per frame the frame time and what the input device held, with the pointer's presses and
//   releases and the application's pause reports, and beside it the ball's ghost track.
//
//   tb::replay::RunTracker tracker(engine, input, {.record = true, .source = "play"});
//   tracker.SetOnRun([](const Replay& run) { ... });   // each finished run
//   engine.AddSystem(&tracker);                        // after the input system
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/tilt_comfort.h"
#include "replay/ghost_recorder.h"
#include "replay/replay.h"
#include "replay/run_watch.h"

namespace tb::input {
class InputSystem;
}

namespace tb::replay {

struct TrackerOptions {
  bool record = false;                 // keep a replay of each run
  std::string source = "play";         // written into the replays
  bool anyScene = false;               // record scenes that are not named "Stage1".."Stage25" too
  bool bestTimes = true;               // keep best clear times in the store
  size_t reserveFrames = 60 * 60 * 5;  // frames reserved per run, so recording does not allocate
};

// The store key of a stage's best time ("Stage3BestTime"), and its value in seconds (-1 none).
std::string BestTimeKey(int stage);
double BestTime(int stage);
// Keeps `seconds` as the stage's best time when it beats the stored one; true if it did.
bool OfferBestTime(int stage, double seconds);

// The replay's "tilt" line for these settings ("" at the defaults).
std::string TiltLine(const input::ComfortSettings& settings);

class RunTracker : public EngineSystem {
 public:
  RunTracker(Engine& engine, input::InputSystem& input, TrackerOptions options);

  void SetOnRun(std::function<void(const Replay&)> onRun) { onRun_ = std::move(onRun); }
  // Ends the current run now (the program is stopping); a run in progress goes to the callback.
  void Finish();
  // The run being recorded (null when none).
  const Replay* Recording() const { return recording_ ? &replay_ : nullptr; }
  // Where the ball went in the run recorded last (in the callback: the finished run's).
  const GhostTrack& Ghost() const { return ghost_.Track(); }
  const RunWatch& Watch() const { return watch_; }
  // A button pressed by name in this frame's input step (the tools' scripted clicks).
  void NoteClick(std::string_view objectName);

  void AfterSceneLoad(const std::string& sceneName) override;
  void BeforeSceneUnload() override;
  void OnUiInput() override;
  void AfterTicks() override;
  void OnApplicationPause(bool toBackground) override;

 private:
  Engine& engine_;
  input::InputSystem& input_;
  TrackerOptions options_;
  std::function<void(const Replay&)> onRun_;
  RunWatch watch_;
  int stage_ = 0;
  bool inRun_ = false;
  bool recording_ = false;
  bool timeKept_ = false;
  Replay replay_;
  GhostRecorder ghost_;
  std::vector<FrameEvent> pendingPauses_;  // reported before this frame's input was taken
  long recordedFrame_ = -1;                // engine frame whose input was taken last
};

}  // namespace tb::replay
