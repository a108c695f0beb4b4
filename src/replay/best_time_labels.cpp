// SPDX-License-Identifier: MIT
#include "replay/best_time_labels.h"
#include "replay/world_board_lines.h"

#include <cmath>
#include <cstdio>

#include "platform/core/scene.h"
#include "platform/i18n/language.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"
#include "replay/run_tracker.h"

namespace tb::replay {

namespace {
// Turns stored best times into text and shows it in two places: on the stage select labels, and in
// the notes handed to the leaderboard screen. Times become whole hundredths before they are split,
// so rounding carries into the minutes: 59.996 s is 6000 hundredths and reads "1:00.00". An empty
// string stands for "no time", and BestTimeLines relies on that to skip a stage.
std::string FormatHundredths(long long hundredths) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
  return text;
}
}  // namespace

std::string FormatClearTime(double seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (!(seconds > 0.0)) return {};
  return FormatHundredths(std::llround(seconds * 100.0));
}

std::string FormatClearTimeMs(long long milliseconds) {
  if (milliseconds <= 0) return {};
  // Adding 5 before the integer division rounds to the nearest hundredth: 21,184 ms gives 2118 and
  // 21,185 ms gives 2119.
  return FormatHundredths((milliseconds + 5) / 10);
}

std::vector<services::LeaderboardLine> BestTimeLines() {
  std::vector<services::LeaderboardLine> lines;
  for (int stage = 1; stage <= 25; ++stage) {
    std::string time = FormatClearTime(BestTime(stage));
    if (time.empty()) continue;
    // The heading waits for the first time found, so a player without times gets an empty list and
    // no lone heading.
    if (lines.empty()) lines.push_back({i18n::TrId("Your best times"), "", true});
    lines.push_back({i18n::Format(i18n::TrId("Stage %s"), std::to_string(stage)), std::move(time)});
  }
  return lines;
}

void BestTimeLabels::OnFirstFrame() {
  for (int stage = 1; stage <= 25; ++stage) {
    GameObject* label = scene::Find("BestTime" + std::to_string(stage));
    Text* text = label ? label->GetComponent<Text>() : nullptr;
    if (!text) continue;
    // Stage 1 short-circuits, so no key for a stage 0 is read. Stage 4 reads "Stage3ClearKEY", and
    // a key that was never stored counts as not cleared.
    const bool open = stage == 1 || prefs::GetInt("Stage" + std::to_string(stage - 1) + "ClearKEY", 0) != 0;
    text->text = open ? FormatClearTime(BestTime(stage)) : std::string();
  }
}

TILTBALL_COMPONENT(BestTimeLabels);

namespace {
// The leaderboard screen asks for the notes each time it opens: the world board (when one is
// set), then the player's own best times.
std::vector<services::LeaderboardLine> LeaderboardNotes() {
  std::vector<services::LeaderboardLine> lines = WorldBoardLines();
  for (services::LeaderboardLine& line : BestTimeLines()) lines.push_back(std::move(line));
  return lines;
}
// The comma expression registers the notes during static initialisation and then yields true; the
// constant exists only to make that call happen.
const bool kNotesRegistered = (services::SetLeaderboardNotes(&LeaderboardNotes), true);
}  // namespace

}  // namespace tb::replay
