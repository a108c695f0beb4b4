// SPDX-License-Identifier: MIT
// tiltball-board: the world leaderboard service. One process serves the HTTP interface (api.h)
// and starts verifier processes beside it (worker.h); `--verify-only` starts verifiers alone, for
// more verifying machines on one PostgreSQL database. TLS belongs to a reverse proxy in front
// (docs/server.md).
#include <httplib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "board/api.h"
#include "board/board_store.h"
#include "board/cors.h"
#include "board/metrics.h"
#include "board/worker.h"

namespace {

// Runs the leaderboard as one parent process with forked verifiers that share only the database
// with it. Main parses the options, installs the signal handlers, forks the verifiers, then opens
// its own store and serves until a signal stops the server. SIGTERM or SIGINT sets gStop, which
// ends the verifier loops and the verify-only wait, and stops the server when there is one. Each
// way out after the fork goes through StopVerifiers.
std::atomic<bool> gStop{false};
httplib::Server* gServer = nullptr;

// In a verifier gServer is still null, since the fork comes before the server exists, so there
// only the flag matters.
void OnSignal(int) {
  gStop = true;
  if (gServer) gServer->stop();
}

// Each verifier works on the copy it got at the fork. The service screens with the same
// limits.verify that the verifiers play under, so both apply one set of limits.
struct Options {
  std::string listen = "127.0.0.1:8090";
  std::string db = "sqlite:board.sqlite3";
  int verifiers = 1;
  bool verifyOnly = false;
  tb::board::ApiLimits limits;
  int staleSeconds = 300;
  std::vector<std::string> allowOrigins;  // pages on other origins that may call the board
};

// A verifier process: its own connection to the store, until it is told to stop.
int VerifierMain(const Options& options, int index) {
  std::string error;
  auto store = tb::board::OpenStore(options.db, &error);
  if (!store) {
    std::fprintf(stderr, "tiltball-board: verifier %d: %s\n", index, error.c_str());
    return 1;
  }
  // The process id tells verifiers on one machine apart when they claim runs.
  const std::string name = "verifier-" + std::to_string(getpid());
  tb::board::RunVerifier(*store, name, {.limits = options.limits.verify, .staleSeconds = options.staleSeconds}, gStop);
  return 0;
}

// Starts the verifier processes before any thread or connection exists in this one.
std::vector<pid_t> StartVerifiers(const Options& options) {
  std::vector<pid_t> children;
  for (int i = 0; i < options.verifiers; ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      // The handler inherited from the parent turns this SIGTERM into gStop, so the verifier
      // leaves its loop by itself.
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive the service
      // _exit skips the exit handlers and the output buffers copied from the parent, which would
      // otherwise run or be written twice.
      _exit(VerifierMain(options, i));
    }
    // A failed fork is reported but not fatal: the service goes on with the verifiers it has.
    if (pid > 0)
      children.push_back(pid);
    else
      std::perror("tiltball-board: cannot start a verifier");
  }
  return children;
}

void StopVerifiers(const std::vector<pid_t>& children) {
  // All are told first and waited for afterwards, so they wind down side by side and not one after
  // another.
  for (pid_t pid : children) kill(pid, SIGTERM);
  for (pid_t pid : children) waitpid(pid, nullptr, 0);
}

}  // namespace

// Returns 0 after a normal stop, 1 when the store or the port can't be opened and 2 for a bad
// --listen; option errors return the parser's own code.
int main(int argc, char** argv) {
  Options options;
  CLI::App app{"tiltball-board: the world leaderboard; every run is played again before it ranks"};
  app.add_option("--listen", options.listen, "address and port to serve on (port 0: any free one)")
      ->capture_default_str();
  app.add_option("--db", options.db, "sqlite:PATH or postgresql://USER@HOST/DB")->capture_default_str();
  // With 0, runs stay queued until a verifier started elsewhere on the same database takes them.
  app.add_option("--verifiers", options.verifiers, "verifier processes to start beside the service")
      ->capture_default_str()
      ->check(CLI::Range(0, 256));
  app.add_flag("--verify-only", options.verifyOnly, "start verifiers only, no HTTP (more verifying machines)");
  // From 1 KiB up to 64 MiB (64 << 20 is 67108864).
  app.add_option("--max-body", options.limits.maxBodyBytes, "largest request body (bytes)")
      ->capture_default_str()
      ->check(CLI::Range(1024, 64 << 20));
  app.add_option("--max-frames", options.limits.verify.maxFrames, "longest replay (frames)")
      ->capture_default_str()
      ->check(CLI::Range(1L, 60L * 60 * 120));
  app.add_option("--runs-per-minute", options.limits.runsPerMinutePerPlayer, "submissions per player (0: no limit)")
      ->capture_default_str()
      ->check(CLI::Range(0.0, 1e6));
  app.add_option("--run-burst", options.limits.runBurstPerPlayer, "submissions per player at once")
      ->capture_default_str()
      ->check(CLI::Range(1.0, 1e6));
  app.add_option("--requests-per-second", options.limits.requestsPerSecondPerAddress,
                 "requests per client address (0: no limit)")
      ->capture_default_str()
      ->check(CLI::Range(0.0, 1e6));
  app.add_option("--request-burst", options.limits.requestBurstPerAddress, "requests per client address at once")
      ->capture_default_str()
      ->check(CLI::Range(1.0, 1e6));
  app.add_option("--stale-seconds", options.staleSeconds, "a claimed run without a verdict after this is queued again")
      ->capture_default_str()
      ->check(CLI::Range(5, 86400));
  app.add_option("--allow-origin", options.allowOrigins,
                 "a web page origin (https://play.example) that may call the board from a browser; repeatable "
                 "(default: none, no CORS headers)")
      ->check(CLI::Validator(
          [](std::string& origin) {
            // An empty string means accepted, and other text is shown as the error. Origins are
            // later compared as exact text, so one with a trailing slash would never match a
            // browser's.
            return tb::board::ValidOrigin(origin) ? std::string() : "an origin is scheme://host[:port], nothing more";
          },
          "ORIGIN"));
  CLI11_PARSE(app, argc, argv);

  // Installed before the fork because the verifiers inherit these handlers and stop through them.
  signal(SIGTERM, OnSignal);
  signal(SIGINT, OnSignal);
  // Without this, writing to a connection the client has closed could kill the whole process; now
  // the write just fails.
  signal(SIGPIPE, SIG_IGN);

  if (options.verifyOnly) {
    std::vector<pid_t> children = StartVerifiers(options);
    while (!gStop) pause();
    StopVerifiers(children);
    return 0;
  }

  // Splits at the last colon, so a host that contains colons stays whole.
  const size_t colon = options.listen.rfind(':');
  int port = -1;
  if (colon != std::string::npos) {
    try {
      port = std::stoi(options.listen.substr(colon + 1));
    } catch (const std::exception&) {}
  }
  // A missing colon or a port that is no number leaves -1 and ends here too, before there are
  // verifiers to stop.
  if (port < 0 || port > 65535) {
    std::fprintf(stderr, "tiltball-board: --listen must be HOST:PORT, not \"%s\"\n", options.listen.c_str());
    return 2;
  }
  const std::string host = options.listen.substr(0, colon);

  std::vector<pid_t> children = StartVerifiers(options);
  std::string error;
  auto store = tb::board::OpenStore(options.db, &error);
  if (!store) {
    std::fprintf(stderr, "tiltball-board: %s\n", error.c_str());
    StopVerifiers(children);
    return 1;
  }
  tb::board::Metrics metrics;
  httplib::Server server;
  tb::board::InstallRoutes(server, *store, metrics, options.limits);
  // Uses the post-routing hook, which InstallRoutes leaves free, so neither call replaces the
  // other's handlers.
  tb::board::InstallCors(server, options.allowOrigins);
  gServer = &server;
  // The two calls report differently, a port number or a bool; both are brought to the real port
  // or a negative value.
  const int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
  if (bound < 0) {
    std::fprintf(stderr, "tiltball-board: cannot listen on %s\n", options.listen.c_str());
    StopVerifiers(children);
    return 1;
  }
  std::printf("tiltball-board: listening on %s:%d\n", host.c_str(), bound);
  // Into a pipe or file the line would otherwise sit in the buffer while the server runs, hiding
  // the chosen port.
  std::fflush(stdout);
  // Blocks until OnSignal stops the server.
  server.listen_after_bind();
  // Cleared before the server is destroyed, so a late signal finds no dangling pointer.
  gServer = nullptr;
  StopVerifiers(children);
  return 0;
}
