// SPDX-License-Identifier: MIT
// GameCenterScript: the game's thin link to the social service: signing the local user in and
// opening the service's leaderboard screen. It keeps no state and shows nothing of its own.
// Nothing in the game signs in by itself; a UI button can be bound to ShowLeaderboardUI.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class GameCenterScript : public Component {
 public:
  static void Describe(TypeBuilder<GameCenterScript>& t);

  // Asks the service to sign the local user in; ProcessAuthentication gets the answer.
  static void Auth();
  // Only writes the outcome to the log.
  static void ProcessAuthentication(bool success);
  // Opens the service's leaderboard screen (a button action).
  void ShowLeaderboardUI();
  // Scores are not sent anywhere.
  static void ReportScore(int64_t score);
};

}  // namespace tb
