// SPDX-License-Identifier: MIT
#include "services/game_center_script.h"

#include "platform/core/log.h"
#include "platform/services/social.h"

namespace tb {

// Passes sign-in and leaderboard requests straight on to the social service. Auth hands over
// ProcessAuthentication as the callback for the answer, which is why that method is static. Only
// ShowLeaderboardUI is registered as an operation.
void GameCenterScript::Describe(TypeBuilder<GameCenterScript>& t) {
  t.Operation("ShowLeaderboardUI", &GameCenterScript::ShowLeaderboardUI);
}

void GameCenterScript::Auth() { social::GetLocalUser().Authenticate(&GameCenterScript::ProcessAuthentication); }

void GameCenterScript::ProcessAuthentication(bool success) {
  log::Write(success ? "Authenticated, checking achievements" : "Failed to authenticate");
}

void GameCenterScript::ShowLeaderboardUI() { social::ShowLeaderboardUI(); }

void GameCenterScript::ReportScore(int64_t) {}

TILTBALL_COMPONENT(GameCenterScript);

}  // namespace tb
