// SPDX-License-Identifier: MIT
#include "replay/world_board_lines.h"

#include "platform/services/board_client.h"
#include "replay/best_time_labels.h"
#include "replay/run_tracker.h"

namespace tb::replay {

std::string WorldBoardStage() {
  for (int stage = 25; stage >= 1; --stage) {
    if (BestTime(stage) >= 0) return "Stage" + std::to_string(stage);
  }
  return "Stage1";
}

std::vector<services::LeaderboardLine> WorldBoardLines() {
  services::BoardClient* board = services::WorldBoard();
  if (!board) return {};
  const std::string stage = WorldBoardStage();
  const services::StageBoard* shown = board->Stage(stage);
  if (!shown) {
    board->RequestStage(stage);
    shown = board->Stage(stage);
  }
  std::vector<services::LeaderboardLine> lines;
  lines.push_back({.label = "World, Stage " + stage.substr(5), .value = "", .heading = true});
  if (shown->loading) {
    lines.push_back({.label = "Loading the world board...", .value = ""});
  } else if (!shown->error.empty()) {
    lines.push_back({.label = "Offline: " + shown->error, .value = ""});
  } else if (shown->top.empty()) {
    lines.push_back({.label = "No verified runs yet", .value = ""});
  } else {
    for (const services::BoardRow& row : shown->top) {
      const bool mine = shown->mine && shown->mine->run == row.run;
      lines.push_back({.label = std::to_string(row.rank) + ". " + row.player.substr(0, 6) + (mine ? " (you)" : ""),
                       .value = FormatClearTime(row.timeMs / 1000.0)});
    }
    if (shown->mine && shown->mine->rank > static_cast<long>(shown->top.size())) {
      lines.push_back({.label = "You: " + std::to_string(shown->mine->rank) + ".",
                       .value = FormatClearTime(shown->mine->timeMs / 1000.0)});
    }
  }
  if (const auto& sent = board->LastSubmission(); sent && sent->status == "rejected") {
    lines.push_back({.label = "Your last run of " + sent->stage + " was not counted", .value = ""});
  }
  return lines;
}

}  // namespace tb::replay
