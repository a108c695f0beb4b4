// SPDX-License-Identifier: MIT
// The replays screen ("Replays", reached from the title and the stage select screens): for one
// stage at a time, its best run, its recent and imported runs and, with a world board set, the
// world's two best; each with Watch (the run played back in the window), Race (the stage started
// with that run's ghost) and, for the player's own runs, Export. Import takes in the files put in
// the import folder (replay_library.h); the status line says what happened, errors included.
//
//   {"type": "ReplayScreen", "stageText": "replayStage", "statusText": "replayStatus"}
//   {"type": "ReplayRow", "screen": "replayScreen", "index": 0, "caption": "row0Text",
//    "watchBtn": "row0Watch", "raceBtn": "row0Race", "exportBtn": "row0Export"}
//   {"type": "ReplaysButton"}   (Open: to the replays screen)
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "replay/ghost_track.h"
#include "replay/replay_library.h"

namespace tb {
class Text;
}

namespace tb::replay {

class ReplayScreen;

class ReplayRow : public Component {
 public:
  ReplayScreen* screen = nullptr;
  int index = 0;            // 0 is the top row
  Text* caption = nullptr;  // what the run is: "Best 0:21.18"
  GameObject* watchBtn = nullptr;
  GameObject* raceBtn = nullptr;
  GameObject* exportBtn = nullptr;

  static void Describe(TypeBuilder<ReplayRow>& t);
  void OnCreate() override;
  void Watch();
  void Race();
  void Export();
};

class ReplayScreen : public Component {
 public:
  static constexpr int kRows = 6;
  Text* stageText = nullptr;   // "Stage 3"
  Text* statusText = nullptr;  // what the last press did

  static void Describe(TypeBuilder<ReplayScreen>& t);
  void OnFirstFrame() override;
  void OnTick() override;
  void NextStage();
  void PreviousStage();
  void Import();

  // A row's presses.
  void Watch(int row);
  void Race(int row);
  void Export(int row);
  void AddRow(ReplayRow& row);

  // The stage shown (1..25); kept for the next visit.
  static int Stage();

 private:
  struct Entry {
    std::optional<KeptRun> local;
    long worldRun = 0;  // a world run's id (local empty)
    std::string caption;
  };
  // A row that names no run ("No runs of this stage yet").
  static Entry Note(std::string caption);
  void Refresh();
  void ShowRows();
  void Status(const std::string& text);
  void StartRace(GhostTrack track, const std::string& label);
  std::vector<ReplayRow*> rows_;
  std::vector<Entry> entries_;
  bool worldShown_ = false;  // the world rows are in (not loading)
  long pendingRun_ = 0;      // a world run's file on its way
  bool pendingGhost_ = false;
};

class ReplaysButton : public Component {
 public:
  static void Describe(TypeBuilder<ReplaysButton>& t);
  void Open();
};

}  // namespace tb::replay
