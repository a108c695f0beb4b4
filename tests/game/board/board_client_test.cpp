// SPDX-License-Identifier: MIT
// The game's world-board client against a real board: a cleared run goes up in the background,
// its verdict and the world's top ten come back on the game thread.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>
#include "board_process.h"

#include "log_warnings.h"
#include "platform/i18n/language.h"
#include "platform/prefs/prefs.h"
#include "platform/services/board_client.h"
#include "platform/services/board_credentials.h"
#include "replay/world_board_lines.h"
#include "temp_dir.h"

namespace tb::test {
namespace {

std::string Solution(const std::string& stage) {
  std::ifstream in(std::filesystem::path(TILTBALL_SOLUTIONS) / (stage + ".replay"));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Polls like the frame loop does until `done` holds (or a generous while has passed).
template <class Done>
bool PollUntil(services::BoardClient& client, Done done) {
  for (int i = 0; i < 600; ++i) {
    client.Poll();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(BoardClient, AClearedRunIsVerifiedAndTheWorldBoardShowsItsRank) {
  TempDir dir;
  BoardProcess board(TILTBALL_BOARD_EXE);
  std::string error;
  ASSERT_TRUE(board.Start({"--listen", "127.0.0.1:0", "--db", "sqlite:" + (dir / "board.sqlite3").string()},
                          dir / "board.log", &error))
      << error;
  const std::string url = "http://127.0.0.1:" + std::to_string(board.Port());
  const auto credentials = dir / "data" / "board-player.json";
  {
    services::BoardClient client(url, credentials);
    client.Submit(Solution("Stage1"), "Stage1");
    ASSERT_TRUE(PollUntil(client, [&] {
      const auto& s = client.LastSubmission();
      return s && (s->status == "verified" || s->status == "rejected" || s->status == "failed");
    }));
    EXPECT_EQ(client.LastSubmission()->status, "verified") << client.LastSubmission()->reason;

    client.RequestStage("Stage1");
    ASSERT_TRUE(PollUntil(client, [&] { return client.Stage("Stage1") && !client.Stage("Stage1")->loading; }));
    const services::StageBoard& stage = *client.Stage("Stage1");
    EXPECT_EQ(stage.error, "");
    ASSERT_EQ(stage.top.size(), 1u);
    ASSERT_TRUE(stage.mine);
    EXPECT_EQ(stage.mine->rank, 1);
    EXPECT_EQ(stage.mine->timeMs, client.LastSubmission()->timeMs);

    // The leaderboard screen's lines: the world's best of Stage 1 (this player's own marked).
    services::SetWorldBoard(&client);
    const auto lines = replay::WorldBoardLines();
    services::SetWorldBoard(nullptr);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].label, "World, Stage 1");
    EXPECT_EQ(lines[1].label.rfind("1. ", 0), 0u) << lines[1].label;
    EXPECT_NE(lines[1].label.find("(you)"), std::string::npos) << lines[1].label;

    // A top run's ghost, fetched to race it; a run the board does not have is an error to show.
    const long run = stage.top[0].run;
    client.RequestRunFile(run, services::RunFileKind::Ghost);
    client.RequestRunFile(run + 1000, services::RunFileKind::Ghost);
    ASSERT_TRUE(PollUntil(client, [&] { return client.Pending() == 0; }));
    EXPECT_EQ(client.RunFile(run, services::RunFileKind::Ghost)->text.rfind("tiltball-ghost 1\nscene Stage1\n", 0), 0u);
    EXPECT_EQ(client.RunFile(run + 1000, services::RunFileKind::Ghost)->error, "no such run");
  }
  // The player's credential is theirs alone, and a later start is the same player.
  struct stat info {};
  ASSERT_EQ(stat(credentials.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  services::BoardClient again(url, credentials);
  again.RequestStage("Stage1");
  ASSERT_TRUE(PollUntil(again, [&] { return again.Stage("Stage1") && !again.Stage("Stage1")->loading; }));
  EXPECT_TRUE(again.Stage("Stage1")->mine.has_value());
}

TEST(BoardClient, AnUnreachableBoardIsReportedAsTextAndNeverHoldsUpAFrame) {
  TempDir dir;
  // Nothing listens on port 9 of the loopback address.
  services::BoardClient client("http://127.0.0.1:9", dir / "board-player.json");
  client.Submit(Solution("Stage1"), "Stage1");
  client.RequestStage("Stage1");
  // The calls only hand the work over: until a frame's Poll, the screen shows "loading".
  EXPECT_TRUE(client.Stage("Stage1")->loading);
  EXPECT_EQ(client.LastSubmission()->status, "sending");
  ASSERT_TRUE(PollUntil(client, [&] { return client.Stage("Stage1") && !client.Stage("Stage1")->loading; }));
  EXPECT_NE(client.Stage("Stage1")->error.find("cannot be reached"), std::string::npos)
      << client.Stage("Stage1")->error;
  EXPECT_EQ(client.LastSubmission()->status, "failed");

  // The leaderboard says so in the player's language; the network's own detail stays as it came.
  services::SetWorldBoard(&client);
  i18n::Choose("ja");
  const auto lines = replay::WorldBoardLines();
  i18n::Choose("");
  services::SetWorldBoard(nullptr);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1].label.rfind("オフライン：世界ランキングのサーバーにつながりません (", 0), 0u) << lines[1].label;
}

// A token is sent only to the board that issued it: the same device on a second board registers
// there anew, and both stay kept.
TEST(BoardClient, EachBoardGetsOnlyItsOwnPlayersToken) {
  TempDir dir;
  BoardProcess first(TILTBALL_BOARD_EXE), second(TILTBALL_BOARD_EXE);
  std::string error;
  ASSERT_TRUE(
      first.Start({"--listen", "127.0.0.1:0", "--db", "sqlite:" + (dir / "a.sqlite3").string()}, dir / "a.log", &error))
      << error;
  ASSERT_TRUE(second.Start({"--listen", "127.0.0.1:0", "--db", "sqlite:" + (dir / "b.sqlite3").string()}, dir / "b.log",
                           &error))
      << error;
  const std::string urlA = "http://127.0.0.1:" + std::to_string(first.Port());
  const std::string urlB = "http://127.0.0.1:" + std::to_string(second.Port());
  const auto credentials = dir / "board-player.json";
  for (const std::string& url : {urlA, urlB}) {
    services::BoardClient client(url, credentials);
    client.Submit(Solution("Stage1"), "Stage1");
    ASSERT_TRUE(PollUntil(client, [&] { return client.Pending() == 0; }));
    EXPECT_EQ(client.LastSubmission()->status, "verified") << url << ": " << client.LastSubmission()->reason;
  }
  const auto onA = services::ReadBoardCredentials(credentials, urlA);
  const auto onB = services::ReadBoardCredentials(credentials, urlB);
  ASSERT_TRUE(onA && onB);
  EXPECT_NE(onA->token, onB->token);
  EXPECT_NE(onA->player, onB->player);
  EXPECT_EQ(first.Log().find(onB->token), std::string::npos);
  EXPECT_EQ(second.Log().find(onA->token), std::string::npos);
}

TEST(BoardCredentials, AreKeptPerBoardAndABadFileOnlyMeansRegisteringAgain) {
  TempDir dir;
  const auto file = dir / "board-player.json";
  const auto write = [&](const std::string& text) { std::ofstream(file) << text; };
  const std::string a = "https://a.example", b = "https://b.example";

  // The first shape (one player, no board) belongs to the board it is first read for, and is
  // rewritten so: another board no longer sees it.
  write(R"({"player": "p1", "token": "t1"})");
  const auto adopted = services::ReadBoardCredentials(file, a);
  ASSERT_TRUE(adopted);
  EXPECT_EQ(adopted->token, "t1");
  EXPECT_FALSE(services::ReadBoardCredentials(file, b));
  EXPECT_EQ(services::ReadBoardCredentials(file, a)->player, "p1");

  // A second board's entry keeps the first's.
  ASSERT_TRUE(services::KeepBoardCredentials(file, b, {"p2", "t2"}));
  EXPECT_EQ(services::ReadBoardCredentials(file, a)->token, "t1");
  EXPECT_EQ(services::ReadBoardCredentials(file, b)->token, "t2");
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  struct Case {
    const char* text;
    bool warned;
  };
  for (const Case& c :
       {Case{"{not json", true}, Case{"[1, 2]", true}, Case{R"({"boards": {"https://a.example": 7}})", false},
        Case{R"({"boards": {"https://a.example": {"player": "p", "token": 5}}})", false},
        Case{R"({"boards": {"https://a.example": {"player": "p", "token": ""}}})", false}}) {
    write(c.text);
    Warnings log;
    EXPECT_FALSE(services::ReadBoardCredentials(file, a)) << c.text;
    EXPECT_EQ(log.Count("cannot be read") > 0, c.warned) << c.text;
  }
}

TEST(WorldBoardSwitch, OffKeepsTheBoardFromTheGameAndIsRemembered) {
  TempDir dir;
  auto store = PrefsStore::InMemory();
  prefs::SetCurrent(store.get());
  services::BoardClient client("http://127.0.0.1:9", dir / "board-player.json");
  services::SetWorldBoard(&client);
  EXPECT_EQ(services::WorldBoard(), &client);  // on unless switched off
  services::SwitchWorldBoard(false);
  EXPECT_EQ(services::WorldBoard(), nullptr);
  EXPECT_EQ(services::ConfiguredWorldBoard(), &client);  // the options still show its host
  EXPECT_EQ(store->Find(services::kWorldBoardKey), 0);
  EXPECT_TRUE(replay::WorldBoardLines().empty());  // the leaderboard shows the local board only
  services::SwitchWorldBoard(true);
  EXPECT_EQ(services::WorldBoard(), &client);
  services::SetWorldBoard(nullptr);
  prefs::SetCurrent(nullptr);
}

}  // namespace
}  // namespace tb::test
