// SPDX-License-Identifier: MIT
// The runs a player can look back on, per stage: the best run and the recent runs the game kept
// (replay_store.h), and runs imported from elsewhere. Export and import go through two folders
// beside them, so a run is shared by copying a file:
//   replays/export/Stage3-best-1.replay (+ .ghost)   written by Export
//   replays/import/*.replay (+ .ghost beside)        read by Import, each checked first: a good
//       run moves to replays/imported/, a file that is no replay of a stage stays where it is
//       with the reason said, and nothing kept before is touched.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "replay/replay.h"

namespace tb::replay {

struct KeptRun {
  enum class Kind { Best, Recent, Imported };
  Kind kind = Kind::Recent;
  std::filesystem::path file;  // the replay
  std::string scene;
  Outcome outcome = Outcome::Unfinished;
  double clearTime = -1.0;  // s; below 0 when it did not clear
  bool hasGhost = false;    // a ghost track that belongs to it lies beside it
};

// The stage's runs: its best, then the recent ones newest first, then the imported ones. Files
// that do not read are left out.
std::vector<KeptRun> ListRuns(const std::filesystem::path& replaysFolder, const std::string& scene);

// Copies the run (and its ghost track) into replays/export/; `written` is the replay's new path.
bool ExportRun(const std::filesystem::path& replaysFolder, const KeptRun& run, std::filesystem::path& written,
               std::string& error);

struct ImportReport {
  int imported = 0;
  std::vector<std::string> refused;  // one line per file left in the import folder, with why
};
// Takes in every *.replay of replays/import/ (see above).
ImportReport ImportRuns(const std::filesystem::path& replaysFolder);

std::filesystem::path ExportFolder(const std::filesystem::path& replaysFolder);
std::filesystem::path ImportFolder(const std::filesystem::path& replaysFolder);
// World runs fetched to watch (replays/world/run-N.replay, each gaining its ghost track when watched
// to the end): a cache, kept to the newest `keep` runs by KeepNewestWorldRuns.
std::filesystem::path WorldRunsFolder(const std::filesystem::path& replaysFolder);
inline constexpr size_t kWorldRunsKept = 20;
// Removes all but the newest `keep` runs of the world runs folder (by the time they were written),
// each with its ghost track.
void KeepNewestWorldRuns(const std::filesystem::path& replaysFolder, size_t keep = kWorldRunsKept);

// Where the playing program keeps its replays (empty in the tools): the replays screen and the
// ghost race read it.
const std::filesystem::path& ReplaysFolder();
void SetReplaysFolder(std::filesystem::path folder);

// Watching a run in the game's own window: the playing program sets the handler (false with
// `error` set when it cannot); without one, watching is not offered.
using WatchHandler = std::function<bool(const std::filesystem::path& replayFile, std::string& error)>;
void SetWatchHandler(WatchHandler handler);
bool WatchRun(const std::filesystem::path& replayFile, std::string& error);

}  // namespace tb::replay
