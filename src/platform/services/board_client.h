// SPDX-License-Identifier: MIT
// BoardClient: the game's side of the world board (tiltball-board), on every platform. Its
// requests go through BoardRequests (board_requests.h: a worker thread on desktops, the page's
// fetch in the browser), so a frame never waits on the network; answers are applied on the game
// thread by Poll(), which the frame loop calls once a frame.
//
//   tb::services::BoardClient board("http://127.0.0.1:8090", dataDir / "board-player.json");
//   board.Submit(replayText, "Stage3");       // registers the player first when needed
//   board.RequestStage("Stage3");             // later: board.Stage("Stage3")->top
//   board.Poll();                             // each frame
//
// The player's id and token are kept per board in a file of their own in the data folder
// (board_credentials.h), readable by the player's account only: the token is this player's own
// credential, sent only to the board that issued it and never logged.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/board_requests.h"

namespace tb::services {

struct BoardRow {
  long rank = 0;
  std::string player;
  long timeMs = 0;
  long run = 0;
};

struct StageBoard {
  bool loading = true;
  std::string error;             // set when the board could not be reached or refused
  std::vector<BoardRow> top;     // the world's ten best
  std::optional<BoardRow> mine;  // this player's own best and rank, when they have one
};

struct Submission {
  long run = 0;  // 0 until the board queued it
  std::string stage;
  std::string status = "sending";  // "sending", "queued", "verifying", "verified", "rejected", "failed"
  long timeMs = -1;
  std::string reason;  // why it was rejected or failed
};

// A world run's file, fetched for a ghost race or to watch it.
enum class RunFileKind { Ghost, Replay };  // GET /v1/runs/ID/ghost, GET /v1/runs/ID/replay
struct RunDownload {
  bool loading = true;
  std::string error;  // set when it could not be fetched
  std::string text;   // the file, once here
};

class BoardClient {
 public:
  BoardClient(std::string url, std::filesystem::path credentialsFile);
  ~BoardClient();
  BoardClient(const BoardClient&) = delete;
  BoardClient& operator=(const BoardClient&) = delete;

  const std::string& Url() const { return url_; }
  // Sends a cleared run; its verdict appears in LastSubmission() when the board has one.
  void Submit(std::string replayText, std::string stage);
  // Asks for a stage's world top ten and this player's rank.
  void RequestStage(const std::string& stage);
  // Null before the first RequestStage of that stage.
  const StageBoard* Stage(const std::string& stage) const;
  const std::optional<Submission>& LastSubmission() const { return lastSubmission_; }
  // Fetches a world run's ghost track or replay (a top run, to race or watch).
  void RequestRunFile(long run, RunFileKind kind);
  // Null before the first RequestRunFile of that run and kind.
  const RunDownload* RunFile(long run, RunFileKind kind) const;

  // Game thread, once a frame: applies every answer that has arrived.
  void Poll();
  // Submissions and stage looks whose results Poll has not applied yet (a tool that takes a
  // picture waits for 0).
  int Pending() const { return pending_; }

 private:
  // A submitted run whose verdict is being looked for.
  struct Verdict {
    Submission run;
    int looks = 0;
    std::chrono::steady_clock::time_point due;
  };
  using WithTokenDo = std::function<void(const std::string& token, const std::string& error)>;
  // Runs `then` with the player's token, registering first when there is none (one registration
  // however many ask meanwhile).
  void WithToken(WithTokenDo then);
  void SendRun(std::string replayText, std::string stage, const std::string& token);
  void LookAtVerdicts();
  void Finish(const Submission& result);
  void ApplyStage(const std::string& stage, StageBoard board);

  std::string url_;
  std::filesystem::path credentialsFile_;
  std::string player_;
  std::string token_;
  bool registering_ = false;
  std::vector<WithTokenDo> waitingForToken_;
  std::vector<Verdict> verdicts_;

  int pending_ = 0;
  std::map<std::string, StageBoard> stages_;
  std::optional<Submission> lastSubmission_;
  std::map<std::pair<long, RunFileKind>, RunDownload> downloads_;
  // Last: it goes first, so no answer arrives for a client half gone.
  std::unique_ptr<BoardRequests> requests_;
};

// The board the game talks to: the one set (by the program that plays), unless the player has
// switched the world board off in the options; null offline.
BoardClient* WorldBoard();
// The board set, whether switched on or off (the options show its host); null when none is set.
BoardClient* ConfiguredWorldBoard();
void SetWorldBoard(BoardClient* board);

// The player's switch, kept in the preferences store as "WorldBoard" (1 on, 0 off; on when
// missing). Without a store it is on.
inline constexpr const char* kWorldBoardKey = "WorldBoard";
bool WorldBoardSwitchedOn();
void SwitchWorldBoard(bool on);

}  // namespace tb::services
