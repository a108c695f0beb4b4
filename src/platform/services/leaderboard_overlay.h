// SPDX-License-Identifier: MIT
// The local social service's leaderboard screen: one panel with the board's title, then its
// lines, and a close button. The lines are the board's entries (rank and name on the left, the
// score on the right), then whatever the game adds (its best times, under a heading of their own);
// with neither, "No scores yet" stands alone. A long list runs on in a second column. Every line
// is a label and a figure in cells of their own, so the figures line up whatever the names.
// The screen sits over every scene until closed and takes every press meanwhile; opening it while
// it is open shows the board anew in the same screen.
//
// Objects, for scripts and tests: "LeaderboardUI" (the root), "LeaderboardEntries" (the lines'
// container) and "LeaderboardCloseBtn".
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/i18n/language.h"
#include "platform/services/social.h"
#include "platform/ui/rect_transform.h"

namespace tb {
class Engine;
class GameObject;
}  // namespace tb

namespace tb::services {

inline constexpr const char* kLeaderboardObject = "LeaderboardUI";
inline constexpr const char* kLeaderboardEntries = "LeaderboardEntries";
inline constexpr const char* kLeaderboardCloseButton = "LeaderboardCloseBtn";
inline constexpr const char* kLeaderboardEmpty = i18n::TrId("No scores yet");
// Entries listed; the rest of a long board is left off the screen.
inline constexpr size_t kLeaderboardRows = 10;
// Lines in one column, and columns; lines past both are left off.
inline constexpr size_t kLeaderboardLinesPerColumn = 20;
inline constexpr size_t kLeaderboardColumns = 2;

// One line of the screen: a label on the left of its column and a figure on the right; a heading
// spans the column.
struct LeaderboardLine {
  std::string label;
  std::string value;
  bool heading = false;
};

class LeaderboardOverlay : public Component {
 public:
  static void Describe(TypeBuilder<LeaderboardOverlay>& t);
  // Closes the screen (its objects go at the end of the frame).
  void Close();
  // Sizes the panel, and the type of lines laid out `lineSlots` to a column (0: the note alone),
  // for a canvas of this size; again on its own whenever the canvas changes size.
  void Fit(const UiRect& canvas, size_t lineSlots);
  void OnTick() override;

 private:
  UiRect fittedCanvas_;
  size_t lineSlots_ = 0;  // rows a column holds; 0 for the note alone
};

// Lines the game adds under the board's entries each time the screen opens (none adds nothing).
// Null removes them.
void SetLeaderboardNotes(std::function<std::vector<LeaderboardLine>()> notes);

// The lines the screen lists for `entries` and the game's notes, in reading order.
std::vector<LeaderboardLine> LeaderboardLines(std::span<const social::ScoreEntry> entries);
// What the open screen shows, one "label<TAB>value" per line (a heading: its label alone), column
// by column; empty when the screen is closed.
std::vector<std::string> ShownLeaderboardLines(Engine& engine);
// Builds the screen in `engine` (or refreshes the open one) and returns its root.
GameObject& OpenLeaderboardOverlay(Engine& engine, std::string_view title, std::span<const social::ScoreEntry> entries);

}  // namespace tb::services
