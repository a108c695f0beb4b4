// SPDX-License-Identifier: MIT
// The player's id and token on each world board, kept in one file of the data folder
// ("board-player.json"), readable by the player's account only:
//   {"boards": {"https://board.example": {"player": "1f2e...", "token": "..."}}}
// A token is the player's credential on the board that issued it and is only ever sent there: a
// game pointed at another board registers there anew. The token is never logged.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tb::services {

struct BoardCredentials {
  std::string player;
  std::string token;
};

// The credentials kept for `url`; none when the file or the entry is missing. A file that cannot
// be read is reported (naming it) and treated as empty. A file of the first shape, one
// {"player", "token"} without a board, is taken as this board's and rewritten so, once.
std::optional<BoardCredentials> ReadBoardCredentials(const std::filesystem::path& file, const std::string& url);

// Adds or replaces `url`'s entry, keeping the others; the file is written whole (a new file
// renamed over the old one) and made durable. False when it could not be written.
bool KeepBoardCredentials(const std::filesystem::path& file, const std::string& url,
                          const BoardCredentials& credentials);

}  // namespace tb::services
