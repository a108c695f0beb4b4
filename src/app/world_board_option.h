// SPDX-License-Identifier: MIT
// The world board the game talks to: --board URL, else $TILTBALL_BOARD, else the "url" of
// world-board.json in the data folder, else none (offline). In the browser the page passes
// --board (web/site/shell.js: the page address's ?board=, else the site's board setting).
//
//   world-board.json:  {"url": "https://board.example"}
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/services/board_client.h"

namespace tb {

inline constexpr const char* kWorldBoardSettingsFile = "world-board.json";

// The board's address from the settings file in `dataDir`: empty when the file is absent; a file
// that is not JSON or whose "url" is not text is reported, naming the file and the field.
std::string WorldBoardUrlFromSettings(const std::filesystem::path& dataDir);

// True for an http:// or https:// address with a host and nothing that could end a header line.
bool UsableBoardUrl(const std::string& url);

// The client for `url` (or, when empty, $TILTBALL_BOARD, then the settings file), set as the
// game's world board; null when none names one or the address is not usable (with a warning).
// The player's credential lives in `dataDir`.
std::unique_ptr<services::BoardClient> StartWorldBoard(const std::string& url, const std::filesystem::path& dataDir);

// Clears the game's world board when the client goes.
struct WorldBoardScope {
  ~WorldBoardScope() { services::SetWorldBoard(nullptr); }
};

}  // namespace tb
