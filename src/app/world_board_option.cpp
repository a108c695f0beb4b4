// SPDX-License-Identifier: MIT
#include "app/world_board_option.h"

#include <cstdlib>

#include "platform/prefs/prefs.h"

namespace tb {

std::unique_ptr<services::BoardClient> StartWorldBoard(const std::string& url, const std::filesystem::path& dataDir) {
  std::string address = url;
  if (address.empty()) {
    if (const char* fromEnvironment = std::getenv("TILTBALL_BOARD")) address = fromEnvironment;
  }
  if (address.empty()) return nullptr;
  auto board = std::make_unique<services::BoardClient>(address, DataDirectory(dataDir) / "board-player.json");
  services::SetWorldBoard(board.get());
  return board;
}

}  // namespace tb
