// SPDX-License-Identifier: MIT
// The board the game talks to, the player's switch for it, and what of it the screens read
// (every platform).
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/services/board_client.h"

namespace tb::services {
namespace {
BoardClient* gWorldBoard = nullptr;
}

BoardClient* WorldBoard() { return gWorldBoard && WorldBoardSwitchedOn() ? gWorldBoard : nullptr; }
BoardClient* ConfiguredWorldBoard() { return gWorldBoard; }
void SetWorldBoard(BoardClient* board) { gWorldBoard = board; }

bool WorldBoardSwitchedOn() {
  PrefsStore* store = prefs::Current();
  return !store || store->GetInt(kWorldBoardKey, 1) != 0;
}

void SwitchWorldBoard(bool on) {
  PrefsStore* store = prefs::Current();
  if (!store) {
    log::Warning("world board: no preferences store; the switch is not kept");
    return;
  }
  store->SetInt(kWorldBoardKey, on ? 1 : 0);
}

const StageBoard* BoardClient::Stage(const std::string& stage) const {
  auto it = stages_.find(stage);
  return it == stages_.end() ? nullptr : &it->second;
}

const RunDownload* BoardClient::RunFile(long run, RunFileKind kind) const {
  auto it = downloads_.find({run, kind});
  return it == downloads_.end() ? nullptr : &it->second;
}

}  // namespace tb::services
