// SPDX-License-Identifier: MIT
// BoardClient: the game's side of the world board (tiltball-board). Requests run on a worker
// thread of their own, so a frame never waits on the network; their answers are handed back on
// the game thread by Poll(), which the frame loop calls once a frame.
//
//   tb::services::BoardClient board("http://127.0.0.1:8090", dataDir / "board-player.json");
//   board.Submit(replayText);                 // registers the player first when needed
//   board.RequestStage("Stage3");             // later: board.Stage("Stage3")->top
//   board.Poll();                             // each frame
//
// The player's id and token are kept in a file of their own in the data folder, readable by the
// player's account only: the token is this player's own credential, and it is never logged.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tb::services {

struct BoardRow {
  long rank = 0;
  std::string player;
  long timeMs = 0;
  long run = 0;
};

struct StageBoard {
  bool loading = true;
  std::string error;              // set when the board could not be reached or refused
  std::vector<BoardRow> top;      // the world's ten best
  std::optional<BoardRow> mine;   // this player's own best and rank, when they have one
};

struct Submission {
  long run = 0;                   // 0 until the board queued it
  std::string stage;
  std::string status = "sending";  // "sending", "queued", "verifying", "verified", "rejected", "failed"
  long timeMs = -1;
  std::string reason;             // why it was rejected or failed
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
  // Requests sent whose answers Poll has not applied yet (a tool that takes a picture waits for 0).
  int Pending() const { return pending_; }

 private:
  using Job = std::function<std::function<void()>()>;  // runs on the worker; returns the game-thread part
  void Post(Job job);
  void WorkerLoop();
  // Worker thread: the player's token, registering first when there is none.
  std::string TokenOrRegister(std::string* error);

  std::string url_;
  std::filesystem::path credentialsFile_;
  std::string player_;  // worker thread after start
  std::string token_;

  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::vector<std::function<void()>> answers_;
  bool stopping_ = false;
  std::thread worker_;

  int pending_ = 0;                           // game thread
  std::map<std::string, StageBoard> stages_;  // game thread
  std::optional<Submission> lastSubmission_;  // game thread
  std::map<std::pair<long, RunFileKind>, RunDownload> downloads_;  // game thread
};

// The board the game talks to, when one is set (the program that plays sets it); null offline.
BoardClient* WorldBoard();
void SetWorldBoard(BoardClient* board);

}  // namespace tb::services
