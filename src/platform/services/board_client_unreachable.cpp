// The world board in the browser build: there are no sockets there (and no threads), so the
// client answers every request with the reason instead of sending it. The page could reach a
// board over fetch one day; until then cleared runs are kept locally as on the desktop.
#include "platform/services/board_client.h"

#include "platform/core/log.h"

namespace tb::services {
namespace {

constexpr const char* kUnreachable = "the world board cannot be reached from the browser build";
BoardClient* gWorldBoard = nullptr;

}  // namespace

BoardClient* WorldBoard() { return gWorldBoard; }
void SetWorldBoard(BoardClient* board) { gWorldBoard = board; }

BoardClient::BoardClient(std::string url, std::filesystem::path credentialsFile)
    : url_(std::move(url)), credentialsFile_(std::move(credentialsFile)) {
  log::Warning(std::string(kUnreachable) + " (" + url_ + "); cleared runs are kept on this device only");
}

BoardClient::~BoardClient() = default;

void BoardClient::Submit(std::string, std::string stage) {
  Submission failed;
  failed.stage = std::move(stage);
  failed.status = "failed";
  failed.reason = kUnreachable;
  lastSubmission_ = std::move(failed);
}

void BoardClient::RequestStage(const std::string& stage) {
  StageBoard& board = stages_[stage];
  board.loading = false;
  board.error = kUnreachable;
}

const StageBoard* BoardClient::Stage(const std::string& stage) const {
  auto it = stages_.find(stage);
  return it == stages_.end() ? nullptr : &it->second;
}

void BoardClient::Poll() {}

}  // namespace tb::services
