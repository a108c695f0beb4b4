// SPDX-License-Identifier: MIT
// The world board the game talks to: --board URL, else $TILTBALL_BOARD, else none (offline).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/services/board_client.h"

namespace tb {

// The client for `url` (or $TILTBALL_BOARD when `url` is empty), set as the game's world board;
// null when neither names one. The player's credential lives in `dataDir`.
std::unique_ptr<services::BoardClient> StartWorldBoard(const std::string& url, const std::filesystem::path& dataDir);

// Clears the game's world board when the client goes.
struct WorldBoardScope {
  ~WorldBoardScope() { services::SetWorldBoard(nullptr); }
};

}  // namespace tb
