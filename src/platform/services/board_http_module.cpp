// SPDX-License-Identifier: MIT
// The world board's HTTP exchanges with cpp-httplib (and through it OpenSSL), built as a module of
// its own that the game loads on its first request (see board_http_module.h).
#include <httplib.h>

#include "platform/services/board_http_module.h"

namespace {

constexpr time_t kConnectSeconds = 5;
constexpr time_t kReadSeconds = 15;  // a large replay on a slow line

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void* tiltball_board_http_open(const char* origin) {
  auto* client = new httplib::Client(origin);
  client->set_connection_timeout(kConnectSeconds, 0);
  client->set_read_timeout(kReadSeconds, 0);
  client->set_keep_alive(true);
  return client;
}

__attribute__((visibility("default"))) void tiltball_board_http_exchange(void* opened, const char* prefix,
                                                                         const tb::services::BoardRequest* request,
                                                                         tb::services::BoardAnswer* answer) {
  auto& client = *static_cast<httplib::Client*>(opened);
  httplib::Headers headers(request->headers.begin(), request->headers.end());
  const std::string path = prefix + request->path;
  httplib::Result result =
      request->method == "POST" ? client.Post(path, headers, request->body, "text/plain") : client.Get(path, headers);
  *answer = {};
  if (!result) {
    answer->error = httplib::to_string(result.error());  // the caller says it in the player's language
    return;
  }
  answer->status = result->status;
  answer->body = std::move(result->body);
}

__attribute__((visibility("default"))) void tiltball_board_http_close(void* client) {
  delete static_cast<httplib::Client*>(client);
}
}
