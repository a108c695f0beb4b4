// SPDX-License-Identifier: MIT
// The browser has no sockets for the board's HTTP client: there, a board that is set answers
// every request with a line saying so, and nothing is sent.
#include "platform/core/log.h"
#include "platform/services/board_client.h"

namespace tb::services {
namespace {
constexpr const char* kUnavailable = "the world board is not reachable from the browser yet";
}

BoardClient::BoardClient(std::string url, std::filesystem::path credentialsFile)
    : url_(std::move(url)), credentialsFile_(std::move(credentialsFile)) {
  log::Warning(std::string("world board: ") + kUnavailable);
}
BoardClient::~BoardClient() = default;

void BoardClient::Submit(std::string, std::string stage) {
  lastSubmission_ = Submission{.run = 0, .stage = std::move(stage), .status = "failed", .timeMs = -1, .reason = kUnavailable};
}
void BoardClient::RequestStage(const std::string& stage) {
  stages_[stage] = StageBoard{.loading = false, .error = kUnavailable, .top = {}, .mine = std::nullopt};
}
void BoardClient::RequestRunFile(long run, RunFileKind kind) {
  downloads_[{run, kind}] = RunDownload{.loading = false, .error = kUnavailable, .text = ""};
}
void BoardClient::Poll() {}

}  // namespace tb::services
