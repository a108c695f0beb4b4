// SPDX-License-Identifier: MIT
// The world board end to end: a real tiltball-board process on 127.0.0.1, talked to over HTTP.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "board/verifier.h"
#include "board_process.h"
#include "persistent_managers.h"
#include "platform/runtime/runtime.h"
#include "replay/ghost_track.h"
#include "replay/replay_player.h"
#include "replay/replay_text.h"
#include "replay/run_tracker.h"
#include "temp_dir.h"

namespace tb::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Starts a real board process and plays the part of its clients: register a player, submit a
// recorded run with the token received, then poll for the verdict. Refusals come in two stages. A
// run that can be judged from its text is answered with 422 at once, while one that has to be
// played is queued with 202 and judged later. The input comes from the recorded solutions,
// unchanged or edited, and one of them is also played through the game here to compare ghost
// tracks. The last tests cover request limits and cross-origin headers.
std::string Solution(const std::string& stage) {
  std::ifstream in(fs::path(TILTBALL_SOLUTIONS) / (stage + ".replay"));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The clear time is in seconds and is rounded, not cut off, to whole milliseconds: 12.3456 s gives
// 12346.
long RecordedMs(const std::string& text) {
  replay::Replay run;
  std::string error;
  // An ASSERT returns without a value, so a helper that returns one has to use EXPECT and carry
  // on.
  EXPECT_TRUE(replay::FromText(text, "solution", run, error)) << error;
  return std::lround(run.clearTime * 1000.0);
}

// The same run with one thing changed, written with a fresh check value as a cheat would.
std::string Edited(const std::string& text, const std::function<void(replay::Replay&)>& edit) {
  replay::Replay run;
  std::string error;
  EXPECT_TRUE(replay::FromText(text, "solution", run, error)) << error;
  edit(run);
  return replay::ToText(run);
}

// The ghost track the game itself records while the run is played.
replay::GhostTrack GameTrack(const std::string& text) {
  replay::Replay run;
  std::string error;
  EXPECT_TRUE(replay::FromText(text, "solution", run, error)) << error;
  // Managers that outlive their scene could still be around from an earlier run in this process,
  // so they are dropped before a new runtime is made.
  test::ForgetPersistentManagers();
  RuntimeOptions options;
  options.memoryPrefs = true;
  auto runtime = Runtime::Create(options, &error);
  // The empty track returned here differs from a real one, so the caller's comparison fails as
  // well.
  if (!runtime) return {};
  Engine& engine = runtime->GetEngine();
  replay::ReplayPlayer player(run);
  replay::RunTracker tracker(engine, runtime->Input(), {.record = true, .source = "test", .bestTimes = false});
  replay::GhostTrack track;
  // The ghost is copied at the moment the tracker reports the run, and the copy outlives the
  // tracker.
  tracker.SetOnRun([&](const replay::Replay&) { track = tracker.Ghost(); });
  // The player has two roles: it supplies the input and, as an engine system, advances with the
  // frames. Both systems are added before Start so that they are present from the run's first
  // frame.
  runtime->SetInputSource(&player);
  engine.AddSystem(&player);
  engine.AddSystem(&tracker);
  EXPECT_EQ(runtime->Start(run.scene), "");
  while (!player.Finished()) runtime->Step(player.FrameSeconds());
  tracker.Finish();
  // The player and the tracker are locals that are destroyed before the runtime, so the engine and
  // the input have to let go of them first.
  engine.RemoveSystem(&tracker);
  engine.RemoveSystem(&player);
  runtime->SetInputSource(nullptr);
  return track;
}

// The id is what the rankings show, while the token is what proves to the board who is asking.
struct Player {
  std::string id;
  std::string token;
};

// Without an answer the result is an empty player. A reply that lacks either field makes at()
// throw, which fails the test at this point and not later on with a blank token.
Player Register(httplib::Client& client) {
  auto res = client.Post("/v1/players", "", "text/plain");
  EXPECT_TRUE(res);
  if (!res) return {};
  EXPECT_EQ(res->status, 201) << res->body;
  const json body = json::parse(res->body);
  return {body.at("id"), body.at("token")};
}

// An empty token leaves the Authorization header out altogether, which is how a test submits
// without being anybody.
httplib::Result Submit(httplib::Client& client, const std::string& token, const std::string& replayText) {
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  return client.Post("/v1/runs", headers, replayText, "text/plain");
}

// Polls the run until a verifier has spoken.
json Verdict(httplib::Client& client, long run) {
  // Waits at most 1200 times 100 ms, which is two minutes plus the time the requests take. A
  // failed request or a run still waiting just leads to the next try.
  for (int i = 0; i < 1200; ++i) {
    auto res = client.Get("/v1/runs/" + std::to_string(run));
    if (res && res->status == 200) {
      json body = json::parse(res->body);
      if (body["status"] == "verified" || body["status"] == "rejected") return body;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ADD_FAILURE() << "run " << run << " was never verified";
  return {};
}

// Returns the run's number if the board accepted it for checking, and 0 after recording a failure
// if not. A 202 says nothing yet about whether the run is genuine.
long Queued(const httplib::Result& res) {
  EXPECT_TRUE(res);
  if (!res) return 0;
  EXPECT_EQ(res->status, 202) << res->body;
  return res->status == 202 ? json::parse(res->body).at("run").get<long>() : 0;
}

// Gives each test its own board with its own folder, database and log. Members are destroyed in
// reverse order, so board_ has to stay declared after dir_: the process object then goes before
// the folder it writes to.
class BoardTest : public ::testing::Test {
 protected:
  void StartBoard(std::vector<std::string> extra = {}) {
    // Port 0 lets the system pick a free port, so boards of parallel tests do not collide. Options
    // from the test are added after these.
    std::vector<std::string> args = {"--listen", "127.0.0.1:0", "--db", "sqlite:" + (dir_ / "board.sqlite3").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::string error;
    ASSERT_TRUE(board_.Start(args, dir_ / "board.log", &error)) << error;
  }
  TempDir dir_;
  BoardProcess board_{TILTBALL_BOARD_EXE};
};

TEST_F(BoardTest, AGenuineRunRanksWithTheTimeTheVerifierSawAndCanBeFetchedAgain) {
  StartBoard();
  httplib::Client client = board_.Client();
  const Player first = Register(client);
  const Player second = Register(client);
  const std::string stage1 = Solution("Stage1");
  const std::string stage2 = Solution("Stage2");
  // Both runs are queued before either verdict is awaited, so the second is checked straight after
  // the first and would show any state left over from it.
  const long run1 = Queued(Submit(client, first.token, stage1));
  const long run2 = Queued(Submit(client, second.token, stage2));
  // One verifier plays both, one after the other, each as a fresh program would.
  const json verdict1 = Verdict(client, run1);
  const json verdict2 = Verdict(client, run2);
  EXPECT_EQ(verdict1["status"], "verified") << verdict1.dump();
  EXPECT_EQ(verdict1["time_ms"], RecordedMs(stage1));
  EXPECT_EQ(verdict2["status"], "verified") << verdict2.dump();

  auto top = client.Get("/v1/stages/Stage1/top?n=10");
  ASSERT_TRUE(top);
  const json rows = json::parse(top->body);
  // The second player's run is for Stage2, so only one row belongs here although two runs were
  // verified.
  ASSERT_EQ(rows.size(), 1u) << top->body;
  EXPECT_EQ(rows[0]["rank"], 1);
  EXPECT_EQ(rows[0]["player"], first.id);
  EXPECT_EQ(rows[0]["run"], run1);
  EXPECT_EQ(rows[0]["time_ms"], RecordedMs(stage1));

  auto mine = client.Get("/v1/stages/Stage1/me", {{"Authorization", "Bearer " + first.token}});
  ASSERT_TRUE(mine);
  EXPECT_EQ(json::parse(mine->body)["rank"], 1) << mine->body;
  auto replay = client.Get("/v1/runs/" + std::to_string(run1) + "/replay");
  ASSERT_TRUE(replay);
  // The board has to hand back the replay character for character, not a version it has parsed and
  // written anew.
  EXPECT_EQ(replay->body, stage1);
  // The ghost track the verifier took while it played the run, for racing it.
  auto ghost = client.Get("/v1/runs/" + std::to_string(run1) + "/ghost");
  ASSERT_TRUE(ghost);
  ASSERT_EQ(ghost->status, 200) << ghost->body;
  // The same verification is done in this process, and the ghost the board stored has to equal its
  // result as text.
  const board::Verdict here = board::Verify(stage1, {});
  EXPECT_EQ(ghost->body, here.ghost);
  replay::GhostTrack track;
  std::string error;
  ASSERT_TRUE(replay::GhostFromText(ghost->body, "ghost", track, error)) << error;
  EXPECT_EQ(track.scene, "Stage1");
  // The check value ties the ghost to this exact replay and not just to the stage.
  EXPECT_EQ(track.replayCheck, replay::ReplayCheckOf(stage1));
  // The last sample may fall slightly before the goal. The slack of 0.02 s is a little more than
  // one frame at 60 frames a second, which is about 0.0167 s.
  EXPECT_GE(track.Duration() + 0.02, RecordedMs(stage1) / 1000.0);
  // The very track the game takes of the run while it is played.
  EXPECT_TRUE(track.positions == GameTrack(stage1).positions);
  auto none = client.Get("/v1/runs/999/ghost");
  ASSERT_TRUE(none);
  EXPECT_EQ(none->status, 404);
  // The token travels only in the reply to its player.
  EXPECT_EQ(board_.Log().find(first.token), std::string::npos);
}

TEST_F(BoardTest, RunsThatWereTamperedWithOrCannotCountAreRefusedWithTheReason) {
  StartBoard();
  httplib::Client client = board_.Client();
  const Player player = Register(client);
  const std::string genuine = Solution("Stage1");
  struct Case {
    const char* what;
    std::string text;
    int status;          // 202: refused by the verifier; otherwise refused at once
    const char* reason;  // a part of the reason given
  };
  // The first two cases carry a valid check value and look like proper runs, so only playing them
  // shows the difference. The other three can be refused from the text alone and never reach the
  // queue.
  const std::vector<Case> cases = {
      {"a tilt edited", Edited(genuine, [](replay::Replay& r) { r.frames[400].accel.x += 0.5f; }), 202,
       "came out differently"},
      {"a faster time written in", Edited(genuine, [](replay::Replay& r) { r.clearTime -= 2.0; }), 202,
       "is not the time played here"},
      {"another content version", Edited(genuine, [](replay::Replay& r) { r.sceneDigest = "0123456789abcdef"; }), 422,
       "another version of Stage1"},
      {"no goal", Edited(genuine, [](replay::Replay& r) { r.outcome = replay::Outcome::Fail; }), 422,
       "does not reach the goal"},
      {"not a replay", "hello", 422, "malformed replay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto res = Submit(client, player.token, c.text);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, c.status) << res->body;
    std::string reason;
    if (c.status == 202) {
      const json verdict = Verdict(client, json::parse(res->body)["run"].get<long>());
      EXPECT_EQ(verdict["status"], "rejected");
      // The reason may be null in the reply, and converting null to a string would throw, so its
      // type is checked first.
      reason = verdict["reason"].is_string() ? verdict["reason"].get<std::string>() : "";
    } else {
      reason = json::parse(res->body)["error"];
    }
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
  }
  auto top = client.Get("/v1/stages/Stage1/top");
  ASSERT_TRUE(top);
  // A rejected run must not leave a row behind, so the ranking is still an empty list after all
  // five cases.
  EXPECT_EQ(top->body, "[]");
}

TEST_F(BoardTest, LimitsRefuseLargeBodiesUnknownTokensAndFloods) {
  // With no verifier running, a submission is judged only by the checks made on arrival. The
  // limits are small so that a few requests reach them: bodies up to 4096 bytes, two runs at once
  // and then one a minute.
  StartBoard({"--verifiers", "0", "--max-body", "4096", "--runs-per-minute", "1", "--run-burst", "2"});
  httplib::Client client = board_.Client();
  const Player player = Register(client);

  auto large = Submit(client, player.token, std::string(20000, 'x'));
  ASSERT_TRUE(large);
  EXPECT_EQ(large->status, 413);
  auto anonymous = Submit(client, "", "x");
  ASSERT_TRUE(anonymous);
  EXPECT_EQ(anonymous->status, 401);
  // A made-up token gets the same 401 as no token at all.
  auto forged = Submit(client, std::string(64, 'a'), "x");
  ASSERT_TRUE(forged);
  EXPECT_EQ(forged->status, 401);

  // Two at once, then the player waits: a flood from one token is turned away.
  std::vector<int> statuses;
  // The two texts refused with 422 use up the burst of two, and the third comes well before the
  // minute that would allow another. The oversized body above was sent with the same token but
  // took nothing from this allowance, or the second answer would already be 429.
  for (int i = 0; i < 3; ++i) {
    auto res = Submit(client, player.token, "not a replay");
    ASSERT_TRUE(res);
    statuses.push_back(res->status);
  }
  EXPECT_EQ(statuses, (std::vector<int>{422, 422, 429}));
}

TEST_F(BoardTest, AFloodFromOneAddressIsTurnedAway) {
  StartBoard({"--verifiers", "0", "--requests-per-second", "1", "--request-burst", "5"});
  httplib::Client client = board_.Client();
  std::vector<int> statuses;
  // Seven quick requests exceed the burst of five. At one new request a second, a slow machine may
  // be let through once more on the way, so only the first and the last answer are checked.
  for (int i = 0; i < 7; ++i) {
    auto res = client.Get("/health");
    ASSERT_TRUE(res);
    statuses.push_back(res->status);
  }
  EXPECT_EQ(statuses.front(), 200);
  EXPECT_EQ(statuses.back(), 429);
}

// A game page on another origin reads the board only when the board names that origin, and a
// POST with a token is asked about first; an origin nobody listed is never named.
TEST_F(BoardTest, OnlyTheListedPageOriginsMayCallTheBoardFromABrowser) {
  const std::string page = "http://play.example:8080";
  const std::string other = "http://elsewhere.example";
  StartBoard({"--allow-origin", page, "--allow-origin", "https://play.example"});
  httplib::Client client = board_.Client();
  // These are the headers a browser sends when it asks before a POST with a token. The Origin is
  // left out because each request below adds its own.
  const httplib::Headers preflight = {{"Access-Control-Request-Method", "POST"},
                                      {"Access-Control-Request-Headers", "authorization"}};

  httplib::Headers asked = preflight;
  asked.emplace("Origin", page);
  auto allowed = client.Options("/v1/runs", asked);
  ASSERT_TRUE(allowed);
  EXPECT_EQ(allowed->status, 204);
  // The reply names the asking origin itself, port included, and not a wildcard or the whole list.
  EXPECT_EQ(allowed->get_header_value("Access-Control-Allow-Origin"), page);
  EXPECT_NE(allowed->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos);
  EXPECT_NE(allowed->get_header_value("Access-Control-Allow-Headers").find("Authorization"), std::string::npos);

  httplib::Headers stranger = preflight;
  stranger.emplace("Origin", other);
  auto refused = client.Options("/v1/runs", stranger);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 403);
  // Without this header the browser keeps the answer from the page, so its absence matters as much
  // as the 403.
  EXPECT_FALSE(refused->has_header("Access-Control-Allow-Origin"));

  // Plain answers, refusals included (the page shows the board's reason), name only a listed origin.
  struct Case {
    std::string origin;
    std::string method;
    std::string path;
    bool named;
  };
  // Origins are compared as whole strings: the listed page with a slash added no longer matches.
  // An empty origin stands for a request that sends no Origin header.
  for (const Case& c :
       {Case{page, "GET", "/v1/stages/Stage1/top?n=10", true}, Case{"https://play.example", "GET", "/v1/runs/1", true},
        Case{page, "POST", "/v1/runs", true},  // no token: 401, still readable by the page
        Case{other, "GET", "/v1/stages/Stage1/top?n=10", false}, Case{page + "/", "GET", "/health", false},
        Case{"", "GET", "/health", false}}) {
    httplib::Headers headers;
    if (!c.origin.empty()) headers.emplace("Origin", c.origin);
    auto res = c.method == "GET" ? client.Get(c.path, headers) : client.Post(c.path, headers, "x", "text/plain");
    ASSERT_TRUE(res) << c.path;
    // A missing header reads as an empty string, so one comparison covers both the named and the
    // unnamed cases.
    EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), c.named ? c.origin : "")
        << c.origin << " " << c.path;
  }
}

TEST_F(BoardTest, WithoutAllowedOriginsNoCrossOriginHeaderIsSent) {
  StartBoard();
  httplib::Client client = board_.Client();
  auto res = client.Get("/v1/stages/Stage1/top?n=10", {{"Origin", "http://play.example:8080"}});
  ASSERT_TRUE(res);
  // The request itself is still answered. It is the browser that withholds the reply from the page
  // when no origin is named.
  EXPECT_EQ(res->status, 200);
  EXPECT_FALSE(res->has_header("Access-Control-Allow-Origin"));
  auto preflight = client.Options("/v1/runs", {{"Origin", "http://play.example:8080"}});
  ASSERT_TRUE(preflight);
  // Only the header is checked and the status is left open, since a browser refuses the call
  // without it in either case.
  EXPECT_FALSE(preflight->has_header("Access-Control-Allow-Origin"));
}

}  // namespace
}  // namespace tb::test
