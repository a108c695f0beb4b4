// SPDX-License-Identifier: MIT
#include "app/world_board_option.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace tb {

// Finds the world board's address, checks its form and creates the client for it. The first source
// that gives a non-empty address decides: if that address is unusable, the game plays offline and
// later sources are not tried. Reading the settings yields an empty string for an absent file and
// a malformed one alike.
std::string WorldBoardUrlFromSettings(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = DataDirectory(dataDir) / kWorldBoardSettingsFile;
  std::ifstream in(file);
  if (!in) return "";
  // With exceptions off, broken JSON gives a discarded value, which is not an object and so ends
  // in the warning below.
  const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
  if (!settings.is_object()) {
    log::Warning("world board: " + file.string() + " is not a JSON object; no world board is used");
    return "";
  }
  if (!settings.contains("url")) return "";
  if (!settings["url"].is_string()) {
    log::Warning("world board: " + file.string() + ": \"url\" must be text, e.g. \"https://board.example\"");
    return "";
  }
  return settings["url"].get<std::string>();
}

bool UsableBoardUrl(const std::string& url) {
  const size_t scheme = url.rfind("http://", 0) == 0 ? 7 : url.rfind("https://", 0) == 0 ? 8 : 0;
  if (scheme == 0 || url.size() == scheme || url[scheme] == '/') return false;
  for (unsigned char c : url) {
    if (c <= ' ' || c == 0x7f) return false;
  }
  return true;
}

std::unique_ptr<services::BoardClient> StartWorldBoard(const std::string& url, const std::filesystem::path& dataDir) {
  std::string address = url;
  if (address.empty()) {
    if (const char* fromEnvironment = std::getenv("TILTBALL_BOARD")) address = fromEnvironment;
  }
  if (address.empty()) address = WorldBoardUrlFromSettings(dataDir);
  if (address.empty()) return nullptr;
  if (!UsableBoardUrl(address)) {
    log::Warning("world board: \"" + address + "\" is not an http:// or https:// address; playing offline");
    return nullptr;
  }
  auto board = std::make_unique<services::BoardClient>(address, DataDirectory(dataDir) / "board-player.json");
  // The game gets a plain pointer while the caller owns the client, so the caller must clear it
  // afterwards, as WorldBoardScope does.
  services::SetWorldBoard(board.get());
  return board;
}

}  // namespace tb
