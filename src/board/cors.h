// SPDX-License-Identifier: MIT
// Cross-origin access for a game page served from another origin than the board's: a browser
// reads an answer only when it carries Access-Control-Allow-Origin naming the page's origin, and
// it asks first (a preflight OPTIONS request) before a POST with a token. Only the origins the
// operator lists (`--allow-origin`, exact "scheme://host[:port]") are named; with none, no CORS
// header is ever sent and browsers on other origins are refused as they always were.
#pragma once

#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace tb::board {

// True when `origin` (a request's Origin header) is one of `allowed`, compared exactly as text,
// the way browsers send it; false for a request without one.
bool OriginAllowed(const std::vector<std::string>& allowed, const std::string& origin);

// Answers preflights for the API and adds the CORS headers to every answer to an allowed origin.
// Installs nothing when `allowed` is empty.
void InstallCors(httplib::Server& server, std::vector<std::string> allowed);

// "https://play.example" or "http://127.0.0.1:8080": a scheme, a host and an optional port, and
// nothing else (no path, no trailing slash, no "*").
bool ValidOrigin(const std::string& origin);

}  // namespace tb::board
