// SPDX-License-Identifier: MIT
// WorldBoardButtons: the options' world board row. "ToggleWorldBoard" switches the world board
// on and off for this player (kept in the preferences store as "WorldBoard"); switched off, no
// run goes up and the leaderboard screen shows the local board only.
//
// Optional labels: `stateText` shows "On" / "Off"; `hostText` shows the host of the board that
// is set ("board.example"), or "No board set" when the game was started without one. Both are
// refreshed whenever the row is shown.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class Text;

// "https://board.example:8443/x" -> "board.example:8443".
std::string BoardHost(const std::string& url);

class WorldBoardButtons : public Component {
 public:
  // ---- designer fields (all optional) ----
  Text* stateText = nullptr;
  Text* hostText = nullptr;

  static void Describe(TypeBuilder<WorldBoardButtons>& t);

  // ---- operations ----
  void ToggleWorldBoard();

  void OnCreate() override;
  void OnEnabled() override;  // shown again: the board may have been set since

 private:
  void ShowValues();
};

}  // namespace tb
