// SPDX-License-Identifier: MIT
// Racing a ghost: a translucent ball that follows the ghost track of an earlier run in step with
// the stage clock. It is drawn only: it has no collider and no body, is never in the physics
// world and makes no sound, so the player's run is the same, bit for bit, with or without it.
//
// What is raced in a stage, when ghosts are on ("GhostRace" = 1 in the store, off by default):
// the run the player chose on the replays screen for that stage (its own best, a recent or an
// imported run, or a world top run) until the player goes back to a menu, else the stage's best
// run. The track is read when the stage
// loads, so a frame reads only what is in memory.
//
//   tb::replay::GhostRace race({.replaysFolder = dataDir / "replays"});
//   engine.AddSystem(&race);   // then every stage's "GhostBall" (GhostBall component) follows it
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/object_refs.h"
#include "replay/ghost_track.h"
#include "replay/run_watch.h"

namespace tb::replay {

inline constexpr const char* kGhostKey = "GhostRace";
bool GhostsOn();
void SetGhostsOn(bool on);

// The run chosen to race in its stage (from the replays screen): raced in every retry of the
// stage until the player is back in a menu.
struct GhostChoice {
  GhostTrack track;   // track.scene is the stage
  std::string label;  // what the screen calls it ("World 1. 3f0c9a")
};
void ChooseGhost(GhostChoice choice);
void ClearGhostChoice();
const GhostChoice* ChosenGhost(std::string_view scene);

struct GhostRaceOptions {
  std::filesystem::path replaysFolder;  // where the best runs' tracks are (ReplayStore's folder)
  bool always = false;                  // race the chosen ghost whatever the setting (tools)
};

class GhostRace : public EngineSystem {
 public:
  explicit GhostRace(GhostRaceOptions options);
  ~GhostRace() override;
  // The race of this program, or null (tools that show no ghost).
  static GhostRace* Current();

  // The ghost raced in the current stage (null when none).
  const GhostTrack* Track() const { return track_ ? &*track_ : nullptr; }
  // The stage's ghost object asks to be moved; false when there is nothing to race (it hides).
  bool Attach(GameObject& ghost);
  // The setting changed on the result screen: the ghost shows or hides at once.
  void Show(bool on);

  void AfterSceneLoad(const std::string& sceneName) override;
  void AfterTicks() override;

 private:
  void Place(double seconds);
  GhostRaceOptions options_;
  std::optional<GhostTrack> track_;
  ObjectRef ghost_;
  RunWatch watch_;
};

// The track of a stage's best run, when it is there and belongs to the best replay.
std::optional<GhostTrack> BestGhost(const std::filesystem::path& replaysFolder, const std::string& scene);

}  // namespace tb::replay
