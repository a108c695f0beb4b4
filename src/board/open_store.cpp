// SPDX-License-Identifier: MIT
#include "board/board_store.h"
#include "board/postgres_store.h"
#include "board/sqlite_store.h"

namespace tb::board {

// Picks the store by the URL's prefix and leaves the opening to it; null means an unknown prefix,
// an empty SQLite path or a store that failed to open.
std::unique_ptr<BoardStore> OpenStore(const std::string& url, std::string* error) {
  constexpr std::string_view kSqlite = "sqlite:";
  // rfind from position 0 tests the prefix only; "sqlite:board.sqlite3" leaves "board.sqlite3" as
  // the path.
  if (url.rfind(kSqlite, 0) == 0) {
    const std::string path = url.substr(kSqlite.size());
    if (path.empty()) {
      if (error) *error = "sqlite: needs a file, as in sqlite:board.sqlite3";
      return nullptr;
    }
    return SqliteStore::Open(path, error);
  }
  if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) return OpenPostgresStore(url, error);
  if (error) *error = "--db must be sqlite:PATH or postgresql://...";
  return nullptr;
}

}  // namespace tb::board
