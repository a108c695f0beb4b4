// SPDX-License-Identifier: MIT
#include "replay/ghost_race.h"

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "replay/replay_store.h"
#include "replay/replay_text.h"

namespace tb::replay {
namespace {

// Picks the run to race when a scene loads and moves the stage's ghost object along it after each
// frame's ticks. A run chosen for that scene comes before the stage's best. The choice is kept
// apart from the race object, so it outlasts scene loads until a menu clears it. Components reach
// the race through this pointer, which follows the one built last.
GhostRace* gCurrent = nullptr;

std::optional<GhostChoice>& Choice() {
  static std::optional<GhostChoice> choice;
  return choice;
}

}  // namespace

bool GhostsOn() { return prefs::GetInt(kGhostKey, 0) != 0; }
void SetGhostsOn(bool on) { prefs::SetInt(kGhostKey, on ? 1 : 0); }

void ChooseGhost(GhostChoice choice) { Choice() = std::move(choice); }
void ClearGhostChoice() { Choice().reset(); }
const GhostChoice* ChosenGhost(std::string_view scene) {
  const auto& choice = Choice();
  // A choice for another scene is kept but not returned. The pointer leads into the stored choice,
  // so it holds only until the next ChooseGhost or ClearGhostChoice.
  return choice && choice->track.scene == scene ? &*choice : nullptr;
}

std::optional<GhostTrack> BestGhost(const std::filesystem::path& folder, const std::string& scene) {
  const std::filesystem::path replayFile = ReplayStore(folder).BestFile(scene);
  std::string text, why;
  GhostTrack track;
  if (!ReadWhole(replayFile, text)) return std::nullopt;
  // A track left from an earlier best (its replay replaced since) is not this best's.
  if (!ReadGhostBeside(replayFile, text, scene, track, &why)) {
    // The reason stays empty when there is simply no ghost file, so only an unreadable or foreign
    // track is logged.
    if (!why.empty()) log::Warning("ghost: " + why);
    return std::nullopt;
  }
  return track;
}

GhostRace::GhostRace(GhostRaceOptions options) : options_(std::move(options)) { gCurrent = this; }

GhostRace::~GhostRace() {
  // If a newer race has taken over, destroying the older one must not clear the newer one's
  // pointer.
  if (gCurrent == this) gCurrent = nullptr;
}

GhostRace* GhostRace::Current() { return gCurrent; }

void GhostRace::AfterSceneLoad(const std::string& sceneName) {
  // Track, ghost and watch are reset before any early return, so nothing of the last scene is left
  // when this one races nothing.
  track_.reset();
  ghost_ = ObjectRef();
  watch_.Start();
  if (StageNumber(sceneName) == 0 && !options_.always) {
    // Back in a menu: the race the player chose there is over.
    ClearGhostChoice();
    return;
  }
  if (!options_.always && !GhostsOn()) return;
  if (const GhostChoice* chosen = ChosenGhost(sceneName)) {
    track_ = chosen->track;
  } else if (!options_.replaysFolder.empty()) {
    track_ = BestGhost(options_.replaysFolder, sceneName);
  }
  // An empty track counts as none, so Attach refuses it and the ghost hides.
  if (track_ && track_->Empty()) track_.reset();
  if (track_)
    log::Write("ghost: racing a run of " + sceneName + " (" + std::to_string(track_->positions.size()) + " samples)");
}

bool GhostRace::Attach(GameObject& ghost) {
  if (!track_) return false;
  ghost_ = &ghost;
  // Placed at once, or it would stand where the scene put it until the next ticks.
  Place(0.0);
  return true;
}

void GhostRace::Show(bool on) {
  if (GameObject* ghost = ghost_.Get()) ghost->SetActive(on);
}

void GhostRace::Place(double seconds) {
  // The track needs no test here: ghost_ is set only while there is a track, and a scene load
  // drops both together.
  if (GameObject* ghost = ghost_.Get()) ghost->GetTransform().SetPosition(track_->PositionAt(seconds));
}

void GhostRace::AfterTicks() {
  if (!track_ || !ghost_) return;
  const Engine& engine = Engine::Current();
  watch_.AfterFrame(engine);
  // The stage clock: game time since the release, so it stands still whenever the game does.
  Place(watch_.Released() ? engine.Clock().gameTime - watch_.ReleaseTime() : 0.0);
}

}  // namespace tb::replay
