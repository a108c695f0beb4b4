// SPDX-License-Identifier: MIT
#include "replay/replay_library.h"

#include <algorithm>

#include "platform/prefs/storage.h"
#include "replay/ghost_track.h"
#include "replay/replay_store.h"
#include "replay/replay_text.h"
#include "replay/run_watch.h"

namespace tb::replay {
namespace fs = std::filesystem;
namespace {

// Finds, checks, copies and prunes replay files on disk, and passes a request to watch one to the
// handler that was set. Listing, export and import work on a file's whole text: it is read once,
// parsed where it must be checked, and written on unchanged, so the check value by which a ghost
// names its replay still fits the copy. A ghost is looked for through its replay's path, so the
// two move and go as a pair. The replays folder and the watch handler are process-wide, set from
// outside; the other functions take the folder as an argument.
bool GhostBelongs(const fs::path& replayFile, const std::string& replayText, const std::string& scene,
                  std::string* why = nullptr) {
  GhostTrack track;
  return ReadGhostBeside(replayFile, replayText, scene, track, why);
}

// The scene written inside the file decides, not its name. `out` is filled only when the file
// reads, parses and is of `scene`, so a caller may reuse one KeptRun over many files and look at
// it only after true.
bool Describe(const fs::path& file, KeptRun::Kind kind, const std::string& scene, KeptRun& out) {
  std::string text, error;
  Replay run;
  if (!ReadWhole(file, text) || !FromText(text, file.string(), run, error) || run.scene != scene) return false;
  // The clear time is passed on only for a run that ended in Goal or Ending. An unfinished or
  // failed one gets -1, the value by which callers tell that there is no time to show.
  out = KeptRun{.kind = kind,
                .file = file,
                .scene = run.scene,
                .outcome = run.outcome,
                .clearTime = run.outcome == Outcome::Goal || run.outcome == Outcome::Ending ? run.clearTime : -1.0,
                .hasGhost = GhostBelongs(file, text, run.scene)};
  return true;
}

// Sorted by path, since a directory gives its entries in no set order and ListRuns turns this list
// round to get the newest first. A folder that is not there gives an empty list, as the error code
// keeps the iterator from throwing.
std::vector<fs::path> ReplaysIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    // The file type is asked with the error code too, so an entry that vanishes meanwhile is
    // passed over.
    if (entry.path().extension() == ".replay" && entry.is_regular_file(ec)) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// `folder/stem.replay`, or `stem-2.replay`... when that is taken.
fs::path FreeName(const fs::path& folder, const std::string& stem) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    const fs::path candidate = folder / (n == 1 ? stem + ".replay" : stem + "-" + std::to_string(n) + ".replay");
    if (!fs::exists(candidate, ec)) return candidate;
  }
}

const char* KindWord(KeptRun::Kind kind) {
  switch (kind) {
    case KeptRun::Kind::Best: return "best";
    case KeptRun::Kind::Recent: return "recent";
    case KeptRun::Kind::Imported: return "imported";
  }
  return "run";
}

// A static inside a function is made at its first use, so code that runs during static
// initialisation in another source file can set or read it. Empty until SetReplaysFolder is
// called.
fs::path& Folder() {
  static fs::path folder;
  return folder;
}

WatchHandler& Watcher() {
  static WatchHandler handler;
  return handler;
}

}  // namespace

void SetWatchHandler(WatchHandler handler) { Watcher() = std::move(handler); }
bool WatchRun(const fs::path& replayFile, std::string& error) {
  // Calling an empty std::function would throw, so a program without a handler gets the reason as
  // text instead.
  if (!Watcher()) {
    error = "runs are watched in the game's window (tiltball replay FILE plays one)";
    return false;
  }
  return Watcher()(replayFile, error);
}

const fs::path& ReplaysFolder() { return Folder(); }
void SetReplaysFolder(fs::path folder) { Folder() = std::move(folder); }

fs::path ExportFolder(const fs::path& replaysFolder) { return replaysFolder / "export"; }
fs::path ImportFolder(const fs::path& replaysFolder) { return replaysFolder / "import"; }
fs::path WorldRunsFolder(const fs::path& replaysFolder) { return replaysFolder / "world"; }

void KeepNewestWorldRuns(const fs::path& replaysFolder, size_t keep) {
  std::vector<fs::path> runs = ReplaysIn(WorldRunsFolder(replaysFolder));
  // With no more than `keep` files there is nothing to remove, and no file times need reading.
  if (runs.size() <= keep) return;
  std::error_code ec;
  std::vector<std::pair<fs::file_time_type, fs::path>> byAge;
  // std::move is only a cast here: last_write_time reads the path before emplace_back builds the
  // pair and takes it over. The times are read once, ahead of the sort, so the comparison gives
  // steady answers while it runs.
  for (fs::path& run : runs) byAge.emplace_back(fs::last_write_time(run, ec), std::move(run));
  std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // Newest first after the sort, so with 23 runs and `keep` 20 the indexes 20 to 22 go. The ghost
  // is removed before its replay: stopping in between leaves a replay without a ghost, which later
  // calls still find, and not a ghost that no listing leads to.
  for (size_t i = keep; i < byAge.size(); ++i) {
    fs::remove(GhostFileFor(byAge[i].second), ec);
    fs::remove(byAge[i].second, ec);
  }
}

std::vector<KeptRun> ListRuns(const fs::path& replaysFolder, const std::string& scene) {
  std::vector<KeptRun> runs;
  const ReplayStore store(replaysFolder);
  KeptRun run;
  if (Describe(store.BestFile(scene), KeptRun::Kind::Best, scene, run)) runs.push_back(run);
  std::vector<fs::path> recent = ReplaysIn(store.RecentFolder());
  std::reverse(recent.begin(), recent.end());  // numbered: the newest last
  for (const fs::path& file : recent) {
    // Describe leaves out recent runs of other stages, as the folder holds them together.
    if (Describe(file, KeptRun::Kind::Recent, scene, run)) runs.push_back(run);
  }
  // The same folder name as ImportRuns writes to; the two must stay alike or imported runs would
  // not be listed.
  for (const fs::path& file : ReplaysIn(replaysFolder / "imported")) {
    if (Describe(file, KeptRun::Kind::Imported, scene, run)) runs.push_back(run);
  }
  return runs;
}

bool ExportRun(const fs::path& replaysFolder, const KeptRun& run, fs::path& written, std::string& error) {
  std::string text;
  if (!ReadWhole(run.file, text)) {
    error = run.file.string() + ": cannot read the replay";
    return false;
  }
  // A second export of the best run of Stage3 becomes Stage3-best-2.replay, so earlier exports
  // stay as they were.
  const fs::path target = FreeName(ExportFolder(replaysFolder), run.scene + "-" + KindWord(run.kind));
  if (!WriteWhole(target, text, "replay", error)) return false;
  std::string ghost;
  // The ghost's name is worked out from the new replay path, suffix included, so ReadGhostBeside
  // finds it beside the copy.
  if (run.hasGhost && ReadWhole(GhostFileFor(run.file), ghost) &&
      !WriteWhole(GhostFileFor(target), ghost, "ghost track", error)) {
    return false;
  }
  storage::FlushWrites();
  written = target;
  return true;
}

ImportReport ImportRuns(const fs::path& replaysFolder) {
  ImportReport report;
  const fs::path into = replaysFolder / "imported";
  // The list is complete before the loop starts, so removing files inside it does not disturb a
  // directory walk.
  for (const fs::path& file : ReplaysIn(ImportFolder(replaysFolder))) {
    std::string text, error;
    Replay run;
    if (!ReadWhole(file, text)) {
      report.refused.push_back(file.filename().string() + ": cannot be read");
      continue;
    }
    // Only the file name is given as the source, which keeps the refusal lines short for the
    // player.
    if (!FromText(text, file.filename().string(), run, error)) {
      report.refused.push_back(error);
      continue;
    }
    if (StageNumber(run.scene) == 0) {
      report.refused.push_back(file.filename().string() + ": not a run of a stage (\"" + run.scene + "\")");
      continue;
    }
    // The ghost comes along only when it is whole and follows this run; a bad one stays behind.
    std::string ghostWhy;
    // Judged where the file lies now, before anything is moved. False with `ghostWhy` empty means
    // that no ghost was there, which is no cause for a message.
    const bool ghost = GhostBelongs(file, text, run.scene, &ghostWhy);
    const fs::path target = FreeName(into, file.stem().string());
    if (!WriteWhole(target, text, "replay", error)) {
      report.refused.push_back(error);
      continue;
    }
    std::error_code ec;
    if (ghost) {
      std::string ghostText;
      if (ReadWhole(GhostFileFor(file), ghostText) &&
          WriteWhole(GhostFileFor(target), ghostText, "ghost track", error)) {
        fs::remove(GhostFileFor(file), ec);
      }
    } else if (!ghostWhy.empty()) {
      // Such a run is counted in `imported` as well, so a line in `refused` does not always mean
      // that the replay was turned away.
      report.refused.push_back(ghostWhy + " (the run came in without it)");
    }
    // The original goes only after its copy has been written; a failed write has already left the
    // loop body and the file stays for another try.
    fs::remove(file, ec);
    ++report.imported;
  }
  storage::FlushWrites();
  return report;
}

}  // namespace tb::replay
