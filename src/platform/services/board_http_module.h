// SPDX-License-Identifier: MIT
// Private: the contract between the desktop's BoardRequests (board_requests_http.cpp) and the
// module it loads on the world board's first request, libtiltball_board_http.so
// (board_http_module.cpp). HTTPS brings OpenSSL with it: 3.5 MB of every process's memory, and
// milliseconds of its start, that a run which never reaches a board should not pay. The module is
// loaded by the requests' worker thread, so the game thread never waits for it either.
#pragma once

#include "platform/services/board_requests.h"

extern "C" {

// A keep-alive client for "https://host:port" with the board's timeouts; null when it cannot be made.
void* tiltball_board_http_open(const char* origin);
// Sends one request (its path below `prefix`, the board's own folder on its host) and fills
// `answer`; with no answer (status 0) its error is the network's own detail ("Connection").
void tiltball_board_http_exchange(void* client, const char* prefix, const tb::services::BoardRequest* request,
                                  tb::services::BoardAnswer* answer);
void tiltball_board_http_close(void* client);
}
