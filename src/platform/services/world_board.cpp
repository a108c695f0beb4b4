// SPDX-License-Identifier: MIT
// The board the game talks to, and what of it the screens read (every platform).
#include "platform/services/board_client.h"

namespace tb::services {
namespace {
BoardClient* gWorldBoard = nullptr;
}

BoardClient* WorldBoard() { return gWorldBoard; }
void SetWorldBoard(BoardClient* board) { gWorldBoard = board; }

const StageBoard* BoardClient::Stage(const std::string& stage) const {
  auto it = stages_.find(stage);
  return it == stages_.end() ? nullptr : &it->second;
}

const RunDownload* BoardClient::RunFile(long run, RunFileKind kind) const {
  auto it = downloads_.find({run, kind});
  return it == downloads_.end() ? nullptr : &it->second;
}

}  // namespace tb::services
