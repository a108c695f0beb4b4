// SPDX-License-Identifier: MIT
// The board on one SQLite file: see board_store.h.
#pragma once

#include <memory>
#include <string>

#include "board/board_store.h"

namespace tb::board {

// Stores the board in a single SQLite file. Open is the only way for callers to get an instance,
// and it returns one only when the file, tables and statements are ready. The connection, its
// mutex and the prepared statements live behind impl_, and every public operation goes through
// them.
class SqliteStore : public BoardStore {
 public:
  static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string* error);
  // Defined in the source file, where Impl is complete, as unique_ptr needs for deleting it.
  ~SqliteStore() override;

  void AddPlayer(const std::string& id, const std::string& tokenHash) override;
  std::optional<std::string> PlayerForToken(const std::string& tokenHash) override;
  long QueueRun(const std::string& player, const std::string& stage, const std::string& replay) override;
  std::optional<RunRecord> Run(long id) override;
  std::optional<std::string> RunReplay(long id) override;
  std::optional<ClaimedRun> ClaimRun(const std::string& worker, int staleSeconds) override;
  void FinishRun(long id, bool accepted, long timeMs, const std::string& reason) override;
  void KeepGhost(long id, const std::string& track) override;
  std::optional<std::string> RunGhost(long id) override;
  std::vector<RankRow> Top(const std::string& stage, int count) override;
  std::optional<RankRow> RankOf(const std::string& stage, const std::string& player) override;
  long QueueDepth() override;

 private:
  SqliteStore();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tb::board
