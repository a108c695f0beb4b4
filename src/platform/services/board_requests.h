// SPDX-License-Identifier: MIT
// BoardRequests: the world board's HTTP exchanges, carried off the frame. A request is handed over
// at once and never waited for; its answer comes back on the game thread inside a later Poll(),
// so everything a callback touches belongs to the game thread. One backend per platform, each in
// a file of its own against this contract:
//   board_requests_http.cpp   desktops: cpp-httplib on a worker thread of its own
//   board_requests_fetch.cpp  the browser: emscripten_fetch (the page's XMLHttpRequest), no threads
//
//   BoardRequests requests("https://board.example");
//   BoardRequest look;
//   look.path = "/v1/runs/12";
//   requests.Send(look, [](BoardAnswer answer) { ... });
//   requests.Poll();  // each frame
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tb::services {

struct BoardRequest {
  std::string method = "GET";  // "GET" or "POST"
  std::string path;            // below the board's address, with its query: "/v1/stages/Stage3/top?n=10"
  std::vector<std::pair<std::string, std::string>> headers;  // e.g. {"Authorization", "Bearer ..."}
  std::string body;                                          // sent as text/plain when not empty, and with every POST
};

struct BoardAnswer {
  int status = 0;  // the HTTP status; 0 when no answer came (unreachable, refused, timed out)
  std::string body;
  std::string error;  // with status 0: why, as text for the player
};

class BoardRequests {
 public:
  using OnAnswer = std::function<void(BoardAnswer)>;

  explicit BoardRequests(std::string url);  // "https://board.example" (a trailing "/" is dropped)
  ~BoardRequests();                         // requests still out are dropped: their callbacks never run
  BoardRequests(const BoardRequests&) = delete;
  BoardRequests& operator=(const BoardRequests&) = delete;

  void Send(BoardRequest request, OnAnswer onAnswer);
  // Game thread: runs the callback of every answer that has arrived, in the order they came. A
  // callback may Send again; that answer comes in a later Poll.
  void Poll();

 private:
  struct Backend;
  std::unique_ptr<Backend> backend_;
};

}  // namespace tb::services
