// SPDX-License-Identifier: MIT
#include "platform/services/board_credentials.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/prefs/storage.h"

namespace tb::services {
namespace {

using nlohmann::json;

// Keeps the player's id and token for each board in one JSON file, under "boards" and keyed by the
// board's URL. Reading also accepts a flat file with "player" and "token" at the top level, and
// rewrites it in the keyed form for the URL that asked. Writing merges the entry into what is
// there and replaces the file through a temporary one.
json ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return json::object();
  json saved = json::parse(in, nullptr, false);
  if (!saved.is_object()) {
    log::Warning("world board: " + file.string() + " cannot be read; this device registers again");
    return json::object();
  }
  return saved;
}

std::optional<BoardCredentials> FromJson(const json& entry) {
  if (!entry.is_object() || !entry.contains("player") || !entry.contains("token")) return std::nullopt;
  if (!entry["player"].is_string() || !entry["token"].is_string()) return std::nullopt;
  BoardCredentials credentials{entry["player"].get<std::string>(), entry["token"].get<std::string>()};
  // BoardClient takes an empty token for "not registered", so such an entry counts as absent.
  if (credentials.token.empty()) return std::nullopt;
  return credentials;
}

}  // namespace

std::optional<BoardCredentials> ReadBoardCredentials(const std::filesystem::path& file, const std::string& url) {
  const json saved = ReadFile(file);
  if (saved.contains("boards")) {
    const json& boards = saved["boards"];
    // The URL must match exactly: one with a trailing slash is a different key.
    if (boards.is_object() && boards.contains(url)) return FromJson(boards[url]);
    return std::nullopt;
  }
  const std::optional<BoardCredentials> first = FromJson(saved);
  // Once rewritten, the file has "boards", so a different URL asking later gets nothing instead of
  // this board's token.
  if (first && !KeepBoardCredentials(file, url, *first)) {
    log::Warning("world board: " + file.string() + " cannot be rewritten for " + url);
  }
  return first;
}

bool KeepBoardCredentials(const std::filesystem::path& file, const std::string& url,
                          const BoardCredentials& credentials) {
  const json saved = ReadFile(file);
  // Other boards' entries are carried over; flat top-level fields are not.
  json boards = saved.contains("boards") && saved["boards"].is_object() ? saved["boards"] : json::object();
  boards[url] = {{"player", credentials.player}, {"token", credentials.token}};
  const std::string text = json{{"boards", boards}}.dump(2) + "\n";

  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  const std::filesystem::path temporary = file.string() + ".new";
  // A newly created file gets mode 0600 at once, so the token is not readable by other accounts
  // before the rename.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  // A short write counts as failure, and fsync comes before the rename so the final name is not
  // given to data still unwritten.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written) return false;
  std::filesystem::rename(temporary, file, ec);
  if (ec) return false;
  storage::FlushWrites();  // the browser keeps the data folder in IndexedDB only when asked
  return true;
}

}  // namespace tb::services
