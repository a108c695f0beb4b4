// SPDX-License-Identifier: MIT
// The world board on the leaderboard screen, when the game talks to one (--board): the world's
// ten best of the player's furthest stage with a time, and the player's own rank, above the
// local best times. While the answer is on its way the screen says so, and an unreachable board
// is a line of text; with no board set the screen is the local board alone.
#pragma once

#include <string>
#include <vector>

#include "platform/services/leaderboard_overlay.h"

namespace tb::replay {

// The stage the world board shows: the furthest stage with a best time, else Stage1.
std::string WorldBoardStage();
// The lines for the world board (asking it for the stage when it has not been asked yet); none
// when no board is set.
std::vector<services::LeaderboardLine> WorldBoardLines();

}  // namespace tb::replay
