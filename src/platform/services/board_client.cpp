// SPDX-License-Identifier: MIT
#include "platform/services/board_client.h"

#include "platform/i18n/language.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/board_credentials.h"
#include "platform/services/leaderboard_overlay.h"
#include "platform/services/social.h"

namespace tb::services {
namespace {

using nlohmann::json;

// Talks to the world board through asynchronous requests whose answers are handled in callbacks
// during Poll(). A submitted run passes through WithToken(), which registers the player if needed,
// then SendRun(), then repeated looks from LookAtVerdicts(), and ends in Finish(). A stage look
// asks for the top rows, then for the player's own row if there is a token, and ends in
// ApplyStage(). Each such chain raises pending_ once at its start and lowers it once at its end,
// so a new exit path must keep that balance.
constexpr std::chrono::milliseconds kVerdictEvery{500};  // between looks at a submitted run's status
constexpr int kVerdictLooks = 240;                       // two minutes of looking, then it is left queued

// The board's answer as JSON; null when it is not JSON (a proxy's error page, say).
json Parsed(const BoardAnswer& answer) { return json::parse(answer.body, nullptr, false); }

// Picks the most specific message there is: the transport's own for status 0, then the "error"
// string in the board's JSON, then the bare status. A 502 with an HTML body therefore yields the
// general sentence with "502" in it.
std::string ErrorText(const BoardAnswer& answer) {
  if (answer.status == 0) return answer.error;
  const json body = Parsed(answer);
  if (body.is_object() && body.contains("error") && body["error"].is_string()) return body["error"].get<std::string>();
  return i18n::Format(i18n::TrId("the world board answered %s"), std::to_string(answer.status));
}

// A missing key and a value that is not an integer both give 0, so 12.5 reads as 0 and callers
// cannot tell the cases apart.
long Number(const json& object, const char* key) {
  return object.contains(key) && object[key].is_number_integer() ? object[key].get<long>() : 0;
}

std::string Text(const json& object, const char* key) {
  return object.contains(key) && object[key].is_string() ? object[key].get<std::string>() : std::string();
}

// Only a value that is not an object is refused; missing fields become 0 or empty text.
std::optional<BoardRow> Row(const json& row) {
  if (!row.is_object()) return std::nullopt;
  return BoardRow{Number(row, "rank"), Text(row, "player"), Number(row, "time_ms"), Number(row, "run")};
}

BoardRequest Get(std::string path) {
  BoardRequest request;
  request.path = std::move(path);
  return request;
}

BoardRequest Post(std::string path, std::string body = {}) {
  BoardRequest request;
  request.method = "POST";
  request.path = std::move(path);
  request.body = std::move(body);
  return request;
}

BoardRequest Authorized(BoardRequest request, const std::string& token) {
  request.headers.emplace_back("Authorization", "Bearer " + token);
  return request;
}

}  // namespace

BoardClient::BoardClient(std::string url, std::filesystem::path credentialsFile)
    : url_(std::move(url)),
      credentialsFile_(std::move(credentialsFile)),
      requests_(std::make_unique<BoardRequests>(url_)) {
  // Without kept credentials token_ stays empty, which is what makes the first submission register
  // a player.
  if (const std::optional<BoardCredentials> kept = ReadBoardCredentials(credentialsFile_, url_)) {
    player_ = kept->player;
    token_ = kept->token;
  }
}

BoardClient::~BoardClient() = default;

void BoardClient::Poll() {
  requests_->Poll();
  if (!verdicts_.empty()) LookAtVerdicts();
}

// With a token at hand `then` runs before this returns; otherwise it runs from a later answer, so
// callers must not rely on either order.
void BoardClient::WithToken(WithTokenDo then) {
  if (!token_.empty()) {
    then(token_, "");
    return;
  }
  waitingForToken_.push_back(std::move(then));
  // A registration is already on its way and its answer will serve the whole queue; a second POST
  // would ask for another player.
  if (registering_) return;
  registering_ = true;
  requests_->Send(Post("/v1/players"), [this](BoardAnswer answer) {
    registering_ = false;
    std::string error;
    const json body = Parsed(answer);
    if (answer.status != 201 || !body.is_object()) {
      error = ErrorText(answer);
    } else {
      player_ = Text(body, "id");
      token_ = Text(body, "token");
      if (token_.empty())
        error = i18n::TrId("the world board gave this player no token");
      else if (!KeepBoardCredentials(credentialsFile_, url_, {player_, token_})) {
        // Only a warning: the token still works for this session, but the next start finds none in
        // the file and registers again.
        log::Warning("world board: this device's player cannot be kept in " + credentialsFile_.string());
      }
    }
    std::vector<WithTokenDo> waiting;
    // Emptied before the callbacks run, so one that calls WithToken() again adds to the member and
    // not to the list being walked.
    waiting.swap(waitingForToken_);
    for (WithTokenDo& next : waiting) next(token_, error);
  });
}

void BoardClient::Submit(std::string replayText, std::string stage) {
  lastSubmission_ = Submission{.run = 0, .stage = stage, .status = "sending", .timeMs = -1, .reason = ""};
  ++pending_;
  WithToken(
      [this, replayText = std::move(replayText), stage](const std::string& token, const std::string& error) mutable {
        // An empty token is the sign that registration failed, and `error` then holds the reason.
        if (token.empty()) {
          Finish({.run = 0, .stage = stage, .status = "failed", .timeMs = -1, .reason = error});
          return;
        }
        SendRun(std::move(replayText), stage, token);
      });
}

void BoardClient::SendRun(std::string replayText, std::string stage, const std::string& token) {
  BoardRequest post = Authorized(Post("/v1/runs", std::move(replayText)), token);
  requests_->Send(std::move(post), [this, stage](BoardAnswer answer) {
    Submission result{.run = 0, .stage = stage, .status = "failed", .timeMs = -1, .reason = ""};
    const json body = Parsed(answer);
    if (answer.status != 202 || !body.is_object()) {
      // 422 means that the board refused the run itself; any other unexpected answer says nothing
      // about the run and counts as "failed".
      result.status = answer.status == 422 ? "rejected" : "failed";
      result.reason = ErrorText(answer);
      Finish(result);
      return;
    }
    // The verdict follows within seconds; look a while, then leave it to the next visit.
    result.run = Number(body, "run");
    result.status = "queued";
    // If another stage was submitted meanwhile, its entry stays; this run's verdict is still
    // followed.
    if (!lastSubmission_ || lastSubmission_->stage == stage) lastSubmission_ = result;
    verdicts_.push_back({.run = result, .looks = 0, .due = std::chrono::steady_clock::now() + kVerdictEvery});
  });
}

void BoardClient::LookAtVerdicts() {
  const auto now = std::chrono::steady_clock::now();
  for (Verdict& verdict : verdicts_) {
    if (verdict.due > now) continue;
    // Keeps the following frames from asking again while the request is out, so a run has at most
    // one look under way.
    verdict.due = std::chrono::steady_clock::time_point::max();  // until this look's answer is in
    const long run = verdict.run.run;
    requests_->Send(Get("/v1/runs/" + std::to_string(run)), [this, run](BoardAnswer answer) {
      // Looked up again by run number, since verdicts_ may have grown or shrunk while the request
      // was out and an earlier reference could dangle.
      auto it = std::find_if(verdicts_.begin(), verdicts_.end(), [run](const Verdict& v) { return v.run.run == run; });
      if (it == verdicts_.end()) return;
      Submission result = it->run;
      // A failed or unreadable answer leaves the status as it was, yet still uses up one of the
      // looks.
      const json body = answer.status == 200 ? Parsed(answer) : json();
      if (body.is_object()) {
        const std::string status = Text(body, "status");
        if (!status.empty()) result.status = status;
        if (result.status == "verified") result.timeMs = Number(body, "time_ms");
        if (result.status == "rejected") result.reason = Text(body, "reason");
      }
      const bool decided = result.status == "verified" || result.status == "rejected";
      // 240 looks at least 500 ms apart make 120 seconds or more. At the limit the run is finished
      // with its last known status, such as "queued".
      if (decided || ++it->looks >= kVerdictLooks) {
        verdicts_.erase(it);
        Finish(result);
        return;
      }
      it->run = result;
      it->due = std::chrono::steady_clock::now() + kVerdictEvery;
    });
  }
}

void BoardClient::Finish(const Submission& result) {
  --pending_;
  if (!lastSubmission_ || lastSubmission_->stage == result.stage) lastSubmission_ = result;
  if (result.status == "rejected")
    log::Warning("world board: the run of " + result.stage + " was refused: " + result.reason);
  // The stored top ten may predate this run.
  stages_.erase(result.stage);  // the next look at the stage asks again
}

void BoardClient::RequestRunFile(long run, RunFileKind kind) {
  // Replaces any earlier download of the same run and kind, so its text is gone as soon as a new
  // request starts.
  downloads_[{run, kind}] = RunDownload{};
  ++pending_;
  const char* what = kind == RunFileKind::Ghost ? "ghost" : "replay";
  requests_->Send(Get("/v1/runs/" + std::to_string(run) + "/" + what), [this, run, kind](BoardAnswer answer) {
    --pending_;
    RunDownload download;
    download.loading = false;
    if (answer.status != 200)
      download.error = ErrorText(answer);
    else
      download.text = std::move(answer.body);
    downloads_[{run, kind}] = std::move(download);
  });
}

// The stored entry stays in its loading state until both requests are done, because the board is
// built up inside the callbacks.
void BoardClient::RequestStage(const std::string& stage) {
  stages_[stage] = StageBoard{};
  ++pending_;
  requests_->Send(Get("/v1/stages/" + stage + "/top?n=10"), [this, stage](BoardAnswer top) {
    StageBoard board;
    board.loading = false;
    const json rows = top.status == 200 ? Parsed(top) : json();
    if (!rows.is_array()) {
      board.error = top.status == 200 ? i18n::TrId("the world board's answer cannot be read") : ErrorText(top);
      ApplyStage(stage, std::move(board));
      return;
    }
    for (const json& row : rows) {
      if (std::optional<BoardRow> read = Row(row)) board.top.push_back(*read);
    }
    if (token_.empty()) {
      ApplyStage(stage, std::move(board));
      return;
    }
    requests_->Send(Authorized(Get("/v1/stages/" + stage + "/me"), token_),
                    [this, stage, board = std::move(board)](BoardAnswer mine) mutable {
                      // A failure here only leaves `mine` empty; the top ten is still applied.
                      if (mine.status == 200) board.mine = Row(Parsed(mine));
                      ApplyStage(stage, std::move(board));
                    });
  });
}

void BoardClient::ApplyStage(const std::string& stage, StageBoard board) {
  --pending_;
  stages_[stage] = std::move(board);
  // An open leaderboard screen shows the answer at once.
  if (Engine::HasCurrent() && !ShownLeaderboardLines(Engine::Current()).empty()) social::ShowLeaderboardUI();
}

}  // namespace tb::services
