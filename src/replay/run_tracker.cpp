// SPDX-License-Identifier: MIT
#include "replay/run_tracker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/input/screen.h"
#include "platform/prefs/prefs.h"
#include "replay/final_state.h"
#include "replay/scene_digest.h"

namespace tb::replay {

// Follows the engine's callbacks through one run at a time. AfterSceneLoad resets the state and
// captures the starting conditions, OnUiInput appends one frame of input with its events,
// AfterTicks advances the watch and offers a clear time to the store, and Finish closes the run
// and hands over the replay. inRun_ gates the timing and recording_ the replay, so a run can be
// timed without being recorded. Events point to their frame by its index in replay_.frames.
std::string BestTimeKey(int stage) { return "Stage" + std::to_string(stage) + "BestTime"; }

namespace {

// 86,400,000 ms, the same 24 hours OfferBestTime accepts at most, so a time stored there reads
// back as valid. It also fits the int that is written.
constexpr std::int64_t kLongestBestTimeMs = 24LL * 3600 * 1000;

// The stored best time in ms, or -1 for none. A value no clear can give (a hand-edited store)
// counts as none, with one warning per stage; the next clear replaces it.
std::int64_t StoredBestTime(int stage) {
  const std::string key = BestTimeKey(stage);
  const std::optional<std::int64_t> ms = prefs::Find(key);
  if (!ms) return -1;
  if (*ms >= 1 && *ms <= kLongestBestTimeMs) return *ms;
  // Lives as long as the process, so reading the same bad value again stays quiet.
  static std::vector<std::string> warned;
  if (std::find(warned.begin(), warned.end(), key) == warned.end()) {
    warned.push_back(key);
    log::Warning("best time \"" + key + "\" is " + std::to_string(*ms) + " ms, outside 1.." +
                 std::to_string(kLongestBestTimeMs) + "; the stage shows no best time until its next clear");
  }
  return -1;
}

}  // namespace

double BestTime(int stage) {
  const std::int64_t ms = StoredBestTime(stage);
  return ms > 0 ? static_cast<double>(ms) / 1000.0 : -1.0;
}

bool OfferBestTime(int stage, double seconds) {
  // Written as !(seconds > 0.0) so that NaN is refused too; seconds <= 0.0 would let it through.
  if (stage < 1 || stage > 25 || !(seconds > 0.0) || seconds > 24.0 * 3600) return false;
  // 12.3456 s is stored as 12346 ms. A time under half a millisecond would round to 0, which reads
  // back as no time, so it is raised to 1.
  const int ms = std::max(1, static_cast<int>(std::lround(seconds * 1000.0)));
  const std::int64_t stored = StoredBestTime(stage);
  // A tie keeps the stored time and returns false. No time, or one out of range, arrives as -1 and
  // is replaced.
  if (stored > 0 && stored <= ms) return false;
  prefs::SetInt(BestTimeKey(stage), ms);
  return true;
}

RunTracker::RunTracker(Engine& engine, input::InputSystem& input, TrackerOptions options)
    : engine_(engine), input_(input), options_(std::move(options)) {
  pendingPauses_.reserve(8);
}

std::string TiltLine(const input::ComfortSettings& s) {
  if (s.IsIdentity()) return {};
  char line[200];
  char neutral[48] = "standard";
  if (s.calibrated) std::snprintf(neutral, sizeof neutral, "%.2f,%.2f", s.neutral.pitch, s.neutral.roll);
  std::snprintf(line, sizeof line, "neutral=%s deadzone=%.4f curve=%s sensitivity=%.2f,%.2f invert=%d,%d", neutral,
                s.deadZone, s.curve == input::TiltCurve::Expo ? "expo" : "linear", s.sensitivityX, s.sensitivityY,
                s.invertX ? 1 : 0, s.invertY ? 1 : 0);
  return line;
}

void RunTracker::AfterSceneLoad(const std::string& sceneName) {
  stage_ = StageNumber(sceneName);
  // Other scenes have stage number 0. With anyScene they are still timed and recorded, but
  // AfterTicks keeps no best time for them.
  inRun_ = stage_ != 0 || options_.anyScene;
  timeKept_ = false;
  if (inRun_) watch_.Start();
  recording_ = inRun_ && options_.record;
  // Drops reports from an earlier run that ended before another input frame could take them.
  pendingPauses_.clear();
  if (!recording_) return;
  replay_ = Replay();
  replay_.scene = sceneName;
  replay_.sceneDigest = SceneDigest(sceneName);
  replay_.source = options_.source;
  replay_.tilt = TiltLine(input_.Comfort());
  replay_.clock = engine_.Clock();
  replay_.screenWidth = screen::Width();
  replay_.screenHeight = screen::Height();
  replay_.state = CaptureState();
  const input::InputDevice& device = input_.Device();
  // Later events tell only of changes, so a pointer already held when the scene loads has to be
  // noted here.
  replay_.pointerHeld = device.PointerHeld();
  replay_.pointerStart = device.PointerPosition();
  replay_.frames.reserve(options_.reserveFrames);
  replay_.events.reserve(256);
  // Samples at 50 a second against frames at 60: as many as the frames reserved cover.
  ghost_.Start(sceneName, options_.reserveFrames);
}

// Has to happen before the scene goes, because Finish reads the final digest and ball position
// from the engine.
void RunTracker::BeforeSceneUnload() { Finish(); }

void RunTracker::Finish() {
  if (!inRun_) return;
  // Cleared before the callback runs, so a second Finish, even from inside the callback, does
  // nothing. The callback gets a reference to replay_, which the next recorded run overwrites; it
  // must copy what it wants to keep.
  inRun_ = false;
  if (!recording_) return;
  recording_ = false;
  replay_.outcome = watch_.GetOutcome();
  replay_.clearTime = watch_.ClearTime();
  replay_.finalDigest = FinalDigest(engine_);
  replay_.finalBall = BallPosition(engine_);
  if (onRun_) onRun_(replay_);
}

void RunTracker::OnApplicationPause(bool toBackground) {
  if (!recording_) return;
  const FrameEvent event{0, toBackground ? FrameEvent::Kind::Background : FrameEvent::Kind::Foreground, {}, {}};
  // The check for frames matters just after a load: recordedFrame_ may still name this engine
  // frame from the previous run, and the index would become -1.
  if (recordedFrame_ == engine_.FrameCount() && !replay_.frames.empty()) {
    // Reported after this frame's input was taken (a tool's scripted report): it belongs here.
    FrameEvent now = event;
    now.frame = static_cast<long>(replay_.frames.size()) - 1;
    replay_.events.push_back(now);
    return;
  }
  // The frame number stays 0 until OnUiInput takes the next input and fills in the real index.
  pendingPauses_.push_back(event);
}

void RunTracker::NoteClick(std::string_view objectName) {
  if (!recording_) return;
  // The click lands in the frame the tracker recorded last (its input step has run).
  const long index = static_cast<long>(replay_.frames.size()) - 1;
  if (index < 0) return;
  replay_.events.push_back({index, FrameEvent::Kind::Click, {}, std::string(objectName)});
}

void RunTracker::OnUiInput() {
  if (!recording_) return;
  const input::InputDevice& device = input_.Device();
  // Taken before the push_back below, so it is the new frame's own position; the first frame gets
  // 0.
  const long index = static_cast<long>(replay_.frames.size());
  FrameInput frame;
  frame.seconds = engine_.FrameSeconds();
  frame.accel = device.Acceleration();
  frame.horizontal = device.AxisValue(input::Axis::Horizontal);
  frame.vertical = device.AxisValue(input::Axis::Vertical);
  frame.touches = device.TouchCount();
  // Button n sets bit n, so holding both gives 2 | 4 = 6. Bit 0 stays clear.
  frame.buttons = (device.Button(1) ? 2 : 0) | (device.Button(2) ? 4 : 0);
  frame.pointer = device.PointerPosition();
  replay_.frames.push_back(frame);
  recordedFrame_ = engine_.FrameCount();
  // Waiting pause reports go in ahead of this frame's commands and pointer changes, which keeps
  // them in the order they came.
  for (FrameEvent event : pendingPauses_) {
    event.frame = index;
    replay_.events.push_back(event);
  }
  pendingPauses_.clear();
  for (int c = 0; c < input::kCommandCount; ++c) {
    const auto command = static_cast<input::Command>(c);
    if (device.CommandDown(command)) {
      replay_.events.push_back({index, FrameEvent::Kind::Command, {}, input::CommandName(command)});
    }
  }
  for (const input::PointerTransition& t : device.PointerTransitions()) {
    replay_.events.push_back(
        {index, t.down ? FrameEvent::Kind::PointerDown : FrameEvent::Kind::PointerUp, t.position, {}});
  }
}

void RunTracker::AfterTicks() {
  if (!inRun_) return;
  // The watch goes first, so that the ghost and the best time below see this frame's result.
  watch_.AfterFrame(engine_);
  if (recording_) ghost_.AfterFrame(engine_, watch_);
  // The clear time stays set after the goal; timeKept_ makes sure it is offered once per run, at
  // the clear and not when the stage is left.
  if (options_.bestTimes && !timeKept_ && stage_ != 0 && watch_.ClearTime() >= 0.0) {
    timeKept_ = true;
    OfferBestTime(stage_, watch_.ClearTime());
  }
}

}  // namespace tb::replay
