// SPDX-License-Identifier: MIT
#include "board/cors.h"

#include <httplib.h>

#include <algorithm>
#include <memory>
#include <regex>

namespace tb::board {
namespace {

constexpr const char* kAllowedMethods = "GET, POST, OPTIONS";
constexpr const char* kAllowedHeaders = "Authorization, Content-Type";
constexpr const char* kPreflightSeconds = "600";  // how long a browser may keep a preflight's answer

}  // namespace

bool OriginAllowed(const std::vector<std::string>& allowed, const std::string& origin) {
  return !origin.empty() && std::find(allowed.begin(), allowed.end(), origin) != allowed.end();
}

bool ValidOrigin(const std::string& origin) {
  static const std::regex kOrigin(R"(https?://[A-Za-z0-9.-]+(:[0-9]{1,5})?|https?://\[[0-9A-Fa-f:.]+\](:[0-9]{1,5})?)");
  return std::regex_match(origin, kOrigin);
}

void InstallCors(httplib::Server& server, std::vector<std::string> allowed) {
  if (allowed.empty()) return;
  auto origins = std::make_shared<const std::vector<std::string>>(std::move(allowed));
  // Every answer, errors and refusals included (a page shows the board's reason as text), names
  // the origin that asked when it is allowed; Vary keeps caches from handing it to another origin.
  server.set_post_routing_handler([origins](const httplib::Request& req, httplib::Response& res) {
    res.set_header("Vary", "Origin");
    const std::string origin = req.get_header_value("Origin");
    if (OriginAllowed(*origins, origin)) res.set_header("Access-Control-Allow-Origin", origin);
  });
  server.Options(R"(/v1/.*)", [origins](const httplib::Request& req, httplib::Response& res) {
    if (!OriginAllowed(*origins, req.get_header_value("Origin"))) {
      res.status = 403;
      res.set_content(R"({"error":"this origin may not use the board"})", "application/json");
      return;
    }
    res.status = 204;
    res.set_header("Access-Control-Allow-Methods", kAllowedMethods);
    res.set_header("Access-Control-Allow-Headers", kAllowedHeaders);
    res.set_header("Access-Control-Max-Age", kPreflightSeconds);
  });
}

}  // namespace tb::board
