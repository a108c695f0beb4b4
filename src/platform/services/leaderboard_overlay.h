// The local social service's leaderboard screen: a panel with the board's title, its entries
// (rank, name, score; best first) or "No scores yet", and a close button. It sits over every
// scene until closed and takes every press meanwhile; opening it while it is open shows the board
// anew in the same screen.
//
// Objects, for scripts and tests: "LeaderboardUI" (the root), "LeaderboardEntries" (the list's
// text) and "LeaderboardCloseBtn".
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/services/social.h"

namespace tb {
class Engine;
class GameObject;
}  // namespace tb

namespace tb::services {

inline constexpr const char* kLeaderboardObject = "LeaderboardUI";
inline constexpr const char* kLeaderboardEntries = "LeaderboardEntries";
inline constexpr const char* kLeaderboardCloseButton = "LeaderboardCloseBtn";
// The game's own notes under the entries (its best times), when it has any.
inline constexpr const char* kLeaderboardNotes = "LeaderboardNotes";
// Entries listed; the rest of a long board is left off the screen.
inline constexpr size_t kLeaderboardRows = 10;

class LeaderboardOverlay : public Component {
 public:
  static void Describe(TypeBuilder<LeaderboardOverlay>& t);
  // Closes the screen (its objects go at the end of the frame).
  void Close();
};

// Text the game adds to the screen each time it opens ("" adds nothing); a line holding only a
// tab starts the second column. Null removes it.
void SetLeaderboardNotes(std::function<std::string()> notes);

// The text the screen lists for `entries`.
std::string LeaderboardText(std::span<const social::ScoreEntry> entries);
// Builds the screen in `engine` (or refreshes the open one) and returns its root.
GameObject& OpenLeaderboardOverlay(Engine& engine, std::string_view title, std::span<const social::ScoreEntry> entries);

}  // namespace tb::services
