// SPDX-License-Identifier: MIT
#include "replay/world_board_lines.h"

#include "platform/i18n/language.h"
#include "platform/services/board_client.h"
#include "replay/best_time_labels.h"
#include "replay/run_tracker.h"

namespace tb::replay {
namespace {
// The board client's errors are English message ids, some with a detail in brackets after them
// ("(Connection)"): the words are shown in the player's language, the detail as it came.
std::string ShownError(std::string_view error) {
  // Without a bracket, detail is npos and substr(0, npos) takes the whole message. With one, the
  // cut falls before the space, so the id looked up has no trailing blank and the detail brings
  // its own space along.
  const size_t detail = error.find(" (");
  std::string shown = i18n::TranslateLabel(error.substr(0, detail));
  if (detail != std::string_view::npos) shown += error.substr(detail);
  return shown;
}
}  // namespace

std::string WorldBoardStage() {
  // Counting down makes the highest stage win even when there are gaps: times on stages 1, 2 and 5
  // give "Stage5". A time of 0 counts as a time.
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
    // Only a stage the board has no entry for is requested, so redrawing the screen does not ask
    // again. The request must leave an entry behind at once, because the pointer looked up next is
    // read below.
    board->RequestStage(stage);
    shown = board->Stage(stage);
  }
  std::vector<services::LeaderboardLine> lines;
  lines.push_back(
      {.label = i18n::Format(i18n::TrId("World, Stage %s"), stage.substr(5)), .value = "", .heading = true});
  // Loading is tested before the empty list, so a board still waiting for its answer is not shown
  // as one without runs.
  if (shown->loading) {
    lines.push_back({.label = i18n::TrId("Loading the world board..."), .value = ""});
  } else if (!shown->error.empty()) {
    lines.push_back({.label = i18n::Format(i18n::Tr("Offline: %s"), ShownError(shown->error)), .value = ""});
  } else if (shown->top.empty()) {
    lines.push_back({.label = i18n::TrId("No verified runs yet"), .value = ""});
  } else {
    for (const services::BoardRow& row : shown->top) {
      // The player's row is found by its run, not by name, so another player with the same name is
      // not marked as "you".
      const bool mine = shown->mine && shown->mine->run == row.run;
      lines.push_back(
          {.label = std::to_string(row.rank) + ". " +
                    (mine ? i18n::Format(i18n::Tr("%s (you)"), row.player.substr(0, 6)) : row.player.substr(0, 6)),
           .value = FormatClearTimeMs(row.timeMs)});
    }
    // The extra line appears only when the rank lies past the listed rows: with ten rows, rank 11
    // gets one, while rank 10 does not.
    if (shown->mine && shown->mine->rank > static_cast<long>(shown->top.size())) {
      lines.push_back({.label = i18n::Format(i18n::TrId("You: %s"), std::to_string(shown->mine->rank) + "."),
                       .value = FormatClearTimeMs(shown->mine->timeMs)});
    }
  }
  // This looks at the last submission whatever stage is on show, so the line names the stage of
  // that run.
  if (const auto& sent = board->LastSubmission(); sent && sent->status == "rejected") {
    lines.push_back({.label = i18n::Format(i18n::Tr("Your last run of %s was not counted"), sent->stage), .value = ""});
  }
  return lines;
}

}  // namespace tb::replay
