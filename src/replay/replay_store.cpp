#include "replay/replay_store.h"

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <vector>

#include "platform/core/storage.h"
#include "replay/replay_text.h"

namespace tb::replay {

std::filesystem::path ReplayStore::BestFile(std::string_view scene) const {
  return folder_ / (std::string(scene) + ".best.replay");
}

bool ReplayStore::Keep(const Replay& run, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  bool ok = true;

  // Recent runs: numbered, oldest removed beyond the limit.
  std::vector<fs::path> recent;
  long next = 1;
  for (const auto& entry : fs::directory_iterator(RecentFolder(), ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".replay") continue;
    recent.push_back(entry.path());
    next = std::max(next, std::strtol(name.c_str(), nullptr, 10) + 1);
  }
  char number[16];
  std::snprintf(number, sizeof number, "%06ld", next);
  if (!WriteFile(RecentFolder() / (std::string(number) + "-" + run.scene + ".replay"), run, error)) ok = false;
  std::sort(recent.begin(), recent.end());
  while (recent.size() + 1 > static_cast<size_t>(kRecentRuns)) {
    fs::remove(recent.front(), ec);
    recent.erase(recent.begin());
  }

  // The best clear of the stage.
  if (run.outcome == Outcome::Goal || run.outcome == Outcome::Ending) {
    Replay best;
    std::string ignored;
    const bool haveBest = ReadFile(BestFile(run.scene), best, ignored) && best.clearTime >= 0.0;
    if (!haveBest || run.clearTime < best.clearTime) {
      std::string bestError;
      if (!WriteFile(BestFile(run.scene), run, bestError)) {
        error = error.empty() ? bestError : error + "; " + bestError;
        ok = false;
      }
    }
  }
  storage::FlushWrites();
  return ok;
}

}  // namespace tb::replay
