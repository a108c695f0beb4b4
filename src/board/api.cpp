// SPDX-License-Identifier: MIT
#include "board/api.h"

#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "board/board_store.h"
#include "board/metrics.h"
#include "board/rate_limiter.h"
#include "board/tokens.h"
#include "replay/run_watch.h"

namespace tb::board {
namespace {

using nlohmann::json;

// Serves the board's requests by turning each into store calls and a JSON or plain text answer. A
// submitted run passes authentication, the player's rate limit and a cheap screening before it is
// queued; the other routes read back what the store holds. Failures share one shape, an object
// with "error", built by Error or by the server-wide handlers. The handlers keep references to the
// store, metrics and limits, so these must outlive the server.
void Reply(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

void Error(httplib::Response& res, int status, const std::string& reason) { Reply(res, status, {{"error", reason}}); }

// The bearer token of the request, or empty.
std::string BearerToken(const httplib::Request& req) {
  const std::string header = req.get_header_value("Authorization");
  constexpr std::string_view kPrefix = "Bearer ";
  // A header that is just the prefix counts as no token; "Bearer abc" gives "abc".
  if (header.size() <= kPrefix.size() || header.compare(0, kPrefix.size(), kPrefix) != 0) return "";
  return header.substr(kPrefix.size());
}

// The player a request speaks for; replies 401 itself when there is none.
std::optional<std::string> Authenticate(const httplib::Request& req, httplib::Response& res, BoardStore& store,
                                        Metrics& metrics) {
  const std::string token = BearerToken(req);
  std::optional<std::string> player;
  // The store knows tokens by their hash, so the lookup must hash exactly as player creation does.
  // An empty token skips the store.
  if (!token.empty()) player = store.PlayerForToken(Sha256Hex(token));
  if (!player) {
    ++metrics.refusedAuth;
    Error(res, 401, token.empty() ? "no token: send Authorization: Bearer TOKEN" : "unknown token");
  }
  return player;
}

// A run id from the path, or nothing for one out of range.
std::optional<long> RunId(const std::string& text) {
  // stol throws for text without a leading number and for one too large for long; both end as
  // nothing.
  try {
    size_t used = 0;
    const long id = std::stol(text, &used);
    // stol stops at the first non-digit: "12abc" gives 12 with 2 of 5 characters used and is
    // refused, as are "0" and "-3".
    if (used == text.size() && id > 0) return id;
  } catch (const std::exception&) {}
  return std::nullopt;
}

// Shared by the top list and the player's own rank, so both answer with the same fields.
json RankJson(const RankRow& row) {
  return {{"rank", row.rank}, {"player", row.player}, {"time_ms", row.timeMs}, {"run", row.run}};
}

}  // namespace

void InstallRoutes(httplib::Server& server, BoardStore& store, Metrics& metrics, const ApiLimits& limits) {
  // The limiters are shared pointers because the handlers go on using them after this function
  // returns.
  auto perAddress = std::make_shared<RateLimiter>(limits.requestsPerSecondPerAddress, limits.requestBurstPerAddress);
  // The limit is set per minute but handed over per second: 12 becomes 0.2, one run every 5
  // seconds.
  auto perPlayer = std::make_shared<RateLimiter>(limits.runsPerMinutePerPlayer / 60.0, limits.runBurstPerPlayer);
  server.set_payload_max_length(limits.maxBodyBytes);
  // Runs before any route is matched, so health checks, metrics and unknown paths count against
  // the address too. Unhandled passes the request on to the routes; Handled ends it here.
  server.set_pre_routing_handler([&metrics, perAddress](const httplib::Request& req, httplib::Response& res) {
    ++metrics.requests;
    if (perAddress->Allow(req.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
    ++metrics.refusedLimits;
    Error(res, 429, "too many requests from this address; try again in a moment");
    return httplib::Server::HandlerResponse::Handled;
  });
  // A body over the limit is cut off by the server itself with 413; give it the same shape.
  server.set_error_handler([&metrics](const httplib::Request&, httplib::Response& res) {
    if (res.status == 413) {
      ++metrics.refusedLimits;
      // Replaces whatever body is there, while other errors that already carry a reason keep it.
      Error(res, 413, "the body is too large");
    } else if (res.body.empty()) {
      Error(res, res.status, "not found");
    }
  });
  // Catches what a handler throws, such as a store failure. The exception's own text is not sent
  // to the client.
  server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    Error(res, 500, "the board could not do that; try again later");
  });

  server.Get("/health", [&store](const httplib::Request&, httplib::Response& res) {
    Reply(res, 200, {{"status", "ok"}, {"queue", store.QueueDepth()}});
  });
  server.Get("/metrics", [&store, &metrics](const httplib::Request&, httplib::Response& res) {
    res.set_content(metrics.Text(store.QueueDepth()), "text/plain; version=0.0.4");
  });

  server.Post("/v1/players", [&store](const httplib::Request&, httplib::Response& res) {
    const std::string id = RandomHex(8);
    const std::string token = RandomHex(32);
    // The store gets only the hash; this answer is the one place where the token itself is given
    // out.
    store.AddPlayer(id, Sha256Hex(token));
    Reply(res, 201, {{"id", id}, {"token", token}});
  });

  server.Post("/v1/runs", [&store, &metrics, &limits, perPlayer](const httplib::Request& req, httplib::Response& res) {
    const std::optional<std::string> player = Authenticate(req, res, store, metrics);
    if (!player) return;
    // Comes after authentication because it counts by player, and before screening so that refused
    // replays use up the allowance too.
    if (!perPlayer->Allow(*player)) {
      ++metrics.refusedLimits;
      Error(res, 429, "too many runs from this player; try again in a minute");
      return;
    }
    // The screening also yields the stage: it is taken from the replay, not named separately by
    // the client.
    const Verdict screened = Screen(req.body, limits.verify);
    if (!screened.accepted) {
      ++metrics.runsRefusedAtOnce;
      Error(res, 422, screened.reason);
      return;
    }
    // The body is stored as it came, and that text is what a verifier later claims. The answer is
    // 202 because there is no verdict yet.
    const long run = store.QueueRun(*player, screened.stage, req.body);
    ++metrics.runsQueued;
    Reply(res, 202, {{"run", run}, {"status", "queued"}});
  });

  server.Get(R"(/v1/runs/([^/]+))", [&store](const httplib::Request& req, httplib::Response& res) {
    const std::optional<long> id = RunId(req.matches[1]);
    // A malformed id never reaches the store and gets the same 404 as an unknown run.
    const std::optional<RunRecord> run = id ? store.Run(*id) : std::nullopt;
    if (!run) return Error(res, 404, "no such run");
    json body = {{"run", run->id}, {"status", run->status}, {"stage", run->stage}, {"player", run->player}};
    // The store's -1 for "no time yet" becomes null, so a client can't take it for a time. Both
    // branches are wrapped in json to give the conditional one type.
    body["time_ms"] = run->timeMs >= 0 ? json(run->timeMs) : json(nullptr);
    body["reason"] = run->reason.empty() ? json(nullptr) : json(run->reason);
    Reply(res, 200, body);
  });
  server.Get(R"(/v1/runs/([^/]+)/replay)", [&store](const httplib::Request& req, httplib::Response& res) {
    const std::optional<long> id = RunId(req.matches[1]);
    const std::optional<std::string> replay = id ? store.RunReplay(*id) : std::nullopt;
    if (!replay) return Error(res, 404, "no such run");
    res.set_content(*replay, "text/plain; charset=utf-8");
  });

  server.Get(R"(/v1/runs/([^/]+)/ghost)", [&store](const httplib::Request& req, httplib::Response& res) {
    const std::optional<long> id = RunId(req.matches[1]);
    const std::optional<RunRecord> run = id ? store.Run(*id) : std::nullopt;
    if (!run) return Error(res, 404, "no such run");
    // The id can be dereferenced here: a run was found, which needs a valid id.
    const std::optional<std::string> ghost = store.RunGhost(*id);
    if (!ghost)
      return Error(res, 404, run->status == "verified" ? "no ghost was taken of this run" : "the run is not verified");
    res.set_content(*ghost, "text/plain; charset=utf-8");
  });

  server.Get(R"(/v1/stages/([^/]+)/top)", [&store, &limits](const httplib::Request& req, httplib::Response& res) {
    const std::string stage = req.matches[1];
    // StageNumber gives 0 for a name that is no stage, which tells a wrong name from a stage
    // without runs.
    if (replay::StageNumber(stage) == 0) return Error(res, 404, "no such stage: " + stage);
    int count = 10;
    if (req.has_param("n")) {
      // RunId serves as the parser for whole numbers above 0; the check against maxTop then keeps
      // the value small enough for the cast to int.
      const std::optional<long> n = RunId(req.get_param_value("n"));
      if (!n || *n > limits.maxTop) {
        return Error(res, 400, "n must be a whole number from 1 to " + std::to_string(limits.maxTop));
      }
      count = static_cast<int>(*n);
    }
    // Starts as an array so that a stage without verified runs answers [] and not null.
    json rows = json::array();
    for (const RankRow& row : store.Top(stage, count)) rows.push_back(RankJson(row));
    Reply(res, 200, rows);
  });
  server.Get(R"(/v1/stages/([^/]+)/me)", [&store, &metrics](const httplib::Request& req, httplib::Response& res) {
    const std::string stage = req.matches[1];
    // Checked before the token, so a wrong stage name is a 404 even for a request without one.
    if (replay::StageNumber(stage) == 0) return Error(res, 404, "no such stage: " + stage);
    const std::optional<std::string> player = Authenticate(req, res, store, metrics);
    if (!player) return;
    const std::optional<RankRow> row = store.RankOf(stage, *player);
    if (!row) return Error(res, 404, "no verified run of " + stage + " yet");
    Reply(res, 200, RankJson(*row));
  });
}

}  // namespace tb::board
