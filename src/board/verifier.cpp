// SPDX-License-Identifier: MIT
#include "board/verifier.h"

#include <cmath>

#include "audio/music_player.h"
#include "audio/sound_controller.h"
#include "platform/runtime/runtime.h"
#include "replay/final_state.h"
#include "replay/ghost_track.h"
#include "replay/playback_watch.h"
#include "replay/replay_player.h"
#include "replay/replay_text.h"
#include "replay/run_watch.h"
#include "replay/scene_digest.h"
#include "services/admob_manager.h"

namespace tb::board {
namespace {

// Decides whether a submitted replay counts as a run. Screen parses the text and checks what it
// claims without playing it; Verify starts with Screen, then plays the inputs in a new runtime and
// compares the outcome with the recording. The first check that fails supplies the reason, through
// Refuse. An accepted verdict from Screen carries the recorded time, while one from Verify carries
// the time played here and a ghost track.
Verdict Refuse(std::string stage, std::string reason) {
  return Verdict{.accepted = false, .stage = std::move(stage), .timeMs = -1, .reason = std::move(reason), .ghost = ""};
}

// A runtime made after another in the same process starts as a new program would: the persistent
// managers of the last one (freed with it) are forgotten.
void ForgetPersistentManagers() {
  MusicPlayer::instance = nullptr;
  SoundController::instance = nullptr;
  AdmobManager::instance = nullptr;
}

// Rounds to the nearest millisecond: 12.3456 s becomes 12346.
long Milliseconds(double seconds) { return std::lround(seconds * 1000.0); }

}  // namespace

Verdict Screen(std::string_view replayText, const VerifyLimits& limits) {
  replay::Replay run;
  std::string error;
  // A text that cannot be parsed has no dependable scene name, so the stage is left empty.
  if (!replay::FromText(replayText, "run", run, error)) return Refuse("", "malformed replay: " + error);
  if (replay::StageNumber(run.scene) == 0) return Refuse(run.scene, "not a stage: \"" + run.scene + "\"");
  if (static_cast<long>(run.frames.size()) > limits.maxFrames) {
    return Refuse(run.scene, "too long: " + std::to_string(run.frames.size()) + " frames, at most " +
                                 std::to_string(limits.maxFrames));
  }
  if (run.outcome != replay::Outcome::Goal && run.outcome != replay::Outcome::Ending) {
    return Refuse(run.scene, std::string("the run does not reach the goal (") + replay::OutcomeName(run.outcome) + ")");
  }
  if (run.finalDigest.empty()) return Refuse(run.scene, "the replay carries no final state");
  // Computed from this board's own stage, then compared with the recording: the same inputs on
  // other content could end differently.
  const std::string content = replay::SceneDigest(run.scene);
  if (content.empty()) return Refuse(run.scene, "this board has no stage \"" + run.scene + "\"");
  if (run.sceneDigest != content) {
    return Refuse(run.scene, "recorded on another version of " + run.scene + " (content " +
                                 (run.sceneDigest.empty() ? std::string("unknown") : run.sceneDigest) +
                                 ", this board " + content + ")");
  }
  return Verdict{
      .accepted = true, .stage = run.scene, .timeMs = Milliseconds(run.clearTime), .reason = "", .ghost = ""};
}

Verdict Verify(std::string_view replayText, const VerifyLimits& limits) {
  Verdict screened = Screen(replayText, limits);
  // Refused replays stop here, before the cost of starting a runtime.
  if (!screened.accepted) return screened;
  replay::Replay run;
  std::string error;
  // The result is not tested, since Screen has just parsed the same text successfully.
  replay::FromText(replayText, "run", run, error);
  // The player takes run over by move below, so the comparisons and messages need this copy.
  const replay::Replay recorded = run;

  // Has to come before Runtime::Create, so that the new runtime does not find managers of an
  // earlier one.
  ForgetPersistentManagers();
  RuntimeOptions options;
  options.memoryPrefs = true;
  options.loadsWaitForFiles = true;
  auto runtime = Runtime::Create(options, &error);
  if (!runtime) return Refuse(run.scene, "the verifier cannot start: " + error);
  Engine& engine = runtime->GetEngine();
  replay::ReplayPlayer player(std::move(run));
  replay::PlaybackWatch watch(engine, player);
  // The player supplies the input and is also a system of the engine, with the watch added after
  // it. The runtime and engine receive plain pointers to these two locals.
  runtime->SetInputSource(&player);
  engine.AddSystem(&player);
  engine.AddSystem(&watch);
  const std::string loadError = runtime->Start(recorded.scene);
  Verdict verdict;
  if (!loadError.empty()) {
    verdict = Refuse(recorded.scene, "the stage cannot be loaded: " + loadError);
  } else {
    // The frames of the replay, plus the few before its scene takes over.
    const long budget = static_cast<long>(recorded.frames.size()) + 600;
    // The budget ends the loop if the player never finishes: a 1000-frame replay gets at most 1600
    // steps. The player gives the length of each step.
    for (long frame = 0; frame < budget && !player.Finished(); ++frame) runtime->Step(player.FrameSeconds());
    if (!player.Finished()) {
      verdict = Refuse(recorded.scene, "the run never started on this board");
    } else {
      // If the watch has no digest by the time the player finishes, the state after the last step
      // is captured instead.
      if (watch.Digest().empty()) watch.Capture();
      if (watch.Digest() != recorded.finalDigest) {
        verdict =
            Refuse(recorded.scene, "the run came out differently here: its final state differs from the recorded one");
      } else if (watch.ClearTime() < 0) {
        verdict = Refuse(recorded.scene, "the run never reached the goal here");
      } else if (Milliseconds(watch.ClearTime()) != Milliseconds(recorded.clearTime)) {
        verdict = Refuse(recorded.scene, "the recorded time (" + std::to_string(Milliseconds(recorded.clearTime)) +
                                             " ms) is not the time played here (" +
                                             std::to_string(Milliseconds(watch.ClearTime())) + " ms)");
      } else {
        verdict = Verdict{.accepted = true,
                          .stage = recorded.scene,
                          .timeMs = Milliseconds(watch.ClearTime()),
                          .reason = "",
                          .ghost = ""};
        replay::GhostTrack track = watch.Track();
        // Ties the track to the replay text it was made from.
        track.replayCheck = replay::ReplayCheckOf(replayText);
        verdict.ghost = replay::GhostToText(track);
      }
    }
  }
  // Each path after registration comes through here. The player and watch are destroyed before the
  // runtime, which was declared earlier, so its pointers to them are withdrawn first.
  engine.RemoveSystem(&watch);
  engine.RemoveSystem(&player);
  runtime->SetInputSource(nullptr);
  return verdict;
}

}  // namespace tb::board
