// SPDX-License-Identifier: MIT
// Two board services on one PostgreSQL: a temporary cluster made with Debian's own binaries in a
// scratch folder (skipped, saying so, where they are not installed).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>

#include "board_process.h"
#include "temp_dir.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs two board service processes against one throwaway PostgreSQL server and checks that they
// act as one. PostgresBin and FreePort supply what Cluster needs to build a server in a scratch
// folder; the test then starts both services with the same database URL, registers a player on
// one, posts runs to both in turn and polls until a verdict is known. The proof that no run was
// played twice comes last, from counting verdict lines in both process logs. Cluster must have
// started before its URL is handed to a service.
fs::path PostgresBin() {
  if (const char* bin = std::getenv("TILTBALL_PG_BIN")) return bin;
  // With an error code, a missing directory gives an empty loop instead of an exception, so the
  // function falls through to the empty path that makes the test skip.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
    if (fs::exists(entry.path() / "bin" / "initdb")) return entry.path() / "bin";
  }
  return {};
}

// Binding to port 0 lets the kernel pick an unused port, and getsockname reads back which one it
// was. The socket is closed again so that the server can bind the same number, which is returned
// in host byte order.
int FreePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  close(s);
  return ntohs(address.sin_port);
}

// PostgreSQL refuses to run as root: there, the cluster belongs to the "postgres" account.
class Cluster {
 public:
  // Returns false with the reason in why as soon as one step fails. The order matters: the folder
  // changes owner before initdb creates the data directory in it, and the server can start only
  // once that directory exists.
  bool Start(const fs::path& bin, const fs::path& dir, std::string* why) {
    bin_ = bin;
    data_ = dir / "data";
    port_ = FreePort();
    if (geteuid() == 0) {
      const passwd* account = getpwnam("postgres");
      if (!account) {
        *why = "running as root and there is no postgres account to run the server as";
        return false;
      }
      // Put in front of every server command. It stays empty for an ordinary user, so the same
      // command strings serve both cases.
      as_ = "runuser -u postgres -- ";
      if (chown(dir.c_str(), account->pw_uid, account->pw_gid) != 0) {
        *why = "cannot hand the scratch folder to postgres";
        return false;
      }
    }
    const std::string initdb = as_ + (bin / "initdb").string() + " -D " + data_.string() +
                               " -U board --auth=trust -E UTF8 > " + (dir / "initdb.log").string() + " 2>&1";
    if (std::system(initdb.c_str()) != 0) {
      *why = "initdb failed (" + (dir / "initdb.log").string() + ")";
      return false;
    }
    // With -w, pg_ctl returns once the server is ready, so a service may connect straight after.
    // The -k option puts the Unix socket in the scratch folder instead of the system's default
    // place.
    const std::string start = as_ + (bin / "pg_ctl").string() + " -D " + data_.string() + " -l " +
                              (dir / "server.log").string() + " -w -o \"-c listen_addresses=127.0.0.1 -p " +
                              std::to_string(port_) + " -k " + dir.string() + "\" start > /dev/null";
    if (std::system(start.c_str()) != 0) {
      *why = "the server did not start (" + (dir / "server.log").string() + ")";
      return false;
    }
    // From here on the destructor has a server to stop; after a failed Start it does nothing.
    started_ = true;
    return true;
  }
  ~Cluster() {
    if (!started_) return;
    // Fast mode disconnects clients that are still there instead of waiting for them to leave.
    const std::string stop =
        as_ + (bin_ / "pg_ctl").string() + " -D " + data_.string() + " -m fast -w stop > /dev/null";
    if (std::system(stop.c_str()) != 0) std::fprintf(stderr, "the test cluster did not stop\n");
  }
  // The board role is the superuser made by initdb's -U, trust authentication needs no password,
  // and initdb creates the postgres database itself.
  std::string Url() const { return "postgresql://board@127.0.0.1:" + std::to_string(port_) + "/postgres"; }

 private:
  fs::path bin_, data_;
  int port_ = 0;
  std::string as_;
  bool started_ = false;
};

std::string Solution(const std::string& stage) {
  std::ifstream in(fs::path(TILTBALL_SOLUTIONS) / (stage + ".replay"));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(BoardPostgres, TwoServicesShareOneQueueAndNoRunIsVerifiedTwice) {
  const fs::path bin = PostgresBin();
  if (bin.empty()) GTEST_SKIP() << "PostgreSQL's server binaries are not installed (Debian: postgresql)";
  TempDir dir;
  // Declared after dir and before the services, so destruction runs in the reverse order: the
  // services, then the server, then the folder holding its data.
  Cluster cluster;
  std::string why;
  ASSERT_TRUE(cluster.Start(bin, dir.path(), &why)) << why;

  BoardProcess first{TILTBALL_BOARD_EXE}, second{TILTBALL_BOARD_EXE};
  std::string error;
  ASSERT_TRUE(first.Start({"--listen", "127.0.0.1:0", "--db", cluster.Url()}, dir / "first.log", &error)) << error;
  ASSERT_TRUE(second.Start({"--listen", "127.0.0.1:0", "--db", cluster.Url()}, dir / "second.log", &error)) << error;
  httplib::Client a = first.Client();
  httplib::Client b = second.Client();

  auto registered = a.Post("/v1/players", "", "text/plain");
  ASSERT_TRUE(registered);
  const std::string token = json::parse(registered->body)["token"];
  std::vector<long> runs;
  // Stages 1 and 3 go to the first service, 2 and 4 to the second, all with the token the first
  // one issued.
  for (int stage = 1; stage <= 4; ++stage) {
    // The player registered on one service is known to the other: they share the database.
    httplib::Client& client = stage % 2 ? a : b;
    auto res = client.Post("/v1/runs", {{"Authorization", "Bearer " + token}},
                           Solution("Stage" + std::to_string(stage)), "text/plain");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 202) << res->body;
    runs.push_back(json::parse(res->body)["run"]);
  }
  for (long run : runs) {
    json verdict = json::object();
    // The empty object has no status, so the default "" lets the first pass in. Up to 1200 polls
    // 100 ms apart give each run about two minutes. All polls go to the second service, also for
    // runs posted to the first.
    for (int i = 0; i < 1200 && verdict.value("status", "") != "verified"; ++i) {
      auto res = b.Get("/v1/runs/" + std::to_string(run));
      ASSERT_TRUE(res);
      verdict = json::parse(res->body);
      // A rejection ends the wait at once, and the check after the loop then fails with the whole
      // verdict printed.
      if (verdict["status"] == "rejected") break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(verdict["status"], "verified") << verdict.dump();
  }
  // Each run was played by exactly one verifier of the two services.
  std::map<long, int> plays;
  const std::regex line("run ([0-9]+) (verified|rejected)");
  for (const std::string& log : {first.Log(), second.Log()}) {
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it) ++plays[std::stol((*it)[1])];
  }
  // Indexing the map gives 0 for a run that neither log mentions, so a run without a verdict line
  // fails here just as one with two does.
  for (long run : runs) EXPECT_EQ(plays[run], 1) << "run " << run;
}

}  // namespace
}  // namespace tb::test
