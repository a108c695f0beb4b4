// SPDX-License-Identifier: MIT
#include "replay/replay_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <vector>

#include "platform/prefs/storage.h"
#include "replay/replay_text.h"

namespace tb::replay {
namespace {

// Numbers taken by other writers in the moment between listing the folder and claiming one.
constexpr int kClaimAttempts = 1000;
// Names numbered beyond this (put there by hand) do not move the count.
constexpr long kMaxNumber = 100000000;

}  // namespace

std::filesystem::path ReplayStore::BestFile(std::string_view scene) const {
  return folder_ / (std::string(scene) + ".best.replay");
}

bool ReplayStore::Keep(const Replay& run, const GhostTrack* ghost, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  bool ok = true;
  const std::string text = ToText(run);
  GhostTrack track;
  if (ghost && !ghost->Empty()) {
    track = *ghost;
    track.replayCheck = ReplayCheckOf(text);
  }
  // A ghost that cannot be written costs only the ghost: the replay is kept all the same.
  auto keepGhost = [&](const fs::path& replayFile) {
    std::string ghostError;
    if (track.Empty()) {
      fs::remove(GhostFileFor(replayFile), ec);  // an older run's track must not follow this one
    } else if (!WriteGhostFile(GhostFileFor(replayFile), track, ghostError)) {
      error = error.empty() ? ghostError : error + "; " + ghostError;
      ok = false;
    }
  };

  // Recent runs: numbered, oldest removed beyond the limit.
  std::vector<fs::path> recent;
  long next = 1;
  for (const auto& entry : fs::directory_iterator(RecentFolder(), ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".replay") continue;
    recent.push_back(entry.path());
    const long number = std::strtol(name.c_str(), nullptr, 10);
    if (number > 0 && number < kMaxNumber) next = std::max(next, number + 1);
  }
  // The number is claimed by creating its file, which fails for a number another game window took
  // first; the replay is then renamed over the claimed (empty) file.
  bool claimed = false;
  for (int attempt = 0; attempt < kClaimAttempts && !claimed; ++attempt, ++next) {
    char number[24];
    std::snprintf(number, sizeof number, "%06ld", next);
    const fs::path target = RecentFolder() / (std::string(number) + "-" + run.scene + ".replay");
    fs::create_directories(RecentFolder(), ec);
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      error = target.string() + ": cannot write the replay: " + SystemErrorText(errno);
      ok = false;
      break;
    }
    ::close(fd);
    claimed = true;
    if (!WriteWhole(target, text, "replay", error)) {
      fs::remove(target, ec);
      ok = false;
    } else {
      keepGhost(target);
    }
  }
  if (!claimed && ok) {
    error =
        RecentFolder().string() + ": no free number for the replay after " + std::to_string(kClaimAttempts) + " tries";
    ok = false;
  }
  std::sort(recent.begin(), recent.end());
  while (!recent.empty() && recent.size() + 1 > static_cast<size_t>(recentRuns_)) {
    fs::remove(recent.front(), ec);
    fs::remove(GhostFileFor(recent.front()), ec);
    recent.erase(recent.begin());
  }

  // The best clear of the stage.
  if (run.outcome == Outcome::Goal || run.outcome == Outcome::Ending) {
    Replay best;
    std::string ignored;
    const bool haveBest = ReadFile(BestFile(run.scene), best, ignored) && best.clearTime >= 0.0;
    if (!haveBest || run.clearTime < best.clearTime) {
      std::string bestError;
      if (!WriteWhole(BestFile(run.scene), text, "replay", bestError)) {
        error = error.empty() ? bestError : error + "; " + bestError;
        ok = false;
      } else {
        keepGhost(BestFile(run.scene));
      }
    }
  }
  storage::FlushWrites();
  return ok;
}

}  // namespace tb::replay
