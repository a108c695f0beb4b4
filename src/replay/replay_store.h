// SPDX-License-Identifier: MIT
// Where the game keeps its replays in the data folder:
//   replays/Stage3.best.replay     the fastest clear of each stage
//   replays/recent/NNNNNN-Stage3.replay   the last kRecentRuns runs, whatever their outcome
// each with its ghost track beside it (Stage3.best.ghost, NNNNNN-Stage3.ghost) when one was taken.
// Files are written whole or not at all; a damaged best replay is replaced by the next clear.
// Several game windows on one data folder keep every run: each writes under temporary names of
// its own, and claims the next recent number by creating its file.
#pragma once

#include <filesystem>
#include <string>

#include "replay/ghost_track.h"
#include "replay/replay.h"

namespace tb::replay {

class ReplayStore {
 public:
  static constexpr int kRecentRuns = 10;
  explicit ReplayStore(std::filesystem::path folder, int recentRuns = kRecentRuns)
      : folder_(std::move(folder)), recentRuns_(recentRuns) {}

  // Keeps a finished run: among the recent runs, and as its stage's best when it clears faster
  // than the kept best. False with `error` set when a file could not be written.
  bool Keep(const Replay& run, std::string& error) { return Keep(run, nullptr, error); }
  // The same, with the run's ghost track kept beside each of its files (named after the replay).
  bool Keep(const Replay& run, const GhostTrack* ghost, std::string& error);

  std::filesystem::path BestFile(std::string_view scene) const;
  std::filesystem::path RecentFolder() const { return folder_ / "recent"; }
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  int recentRuns_;  // how many recent runs are kept
};

}  // namespace tb::replay
