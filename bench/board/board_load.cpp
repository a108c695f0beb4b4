// SPDX-License-Identifier: MIT
// Load on the world board over loopback, bounded in count and time: how many submitted runs one
// verifier process (one core) verifies per second, and the latency of the top-ten read.
//
//   build/bench/board/board_load [RUNS] [READS]      (defaults 40 and 2000)
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "board_process.h"
#include "temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
  const int reads = argc > 2 ? std::max(10, std::atoi(argv[2])) : 2000;
  tb::test::TempDir dir;
  tb::test::BoardProcess board(TILTBALL_BOARD_EXE);
  std::string error;
  // No rate limits: the benchmark is the only client.
  if (!board.Start({"--listen", "127.0.0.1:0", "--db", "sqlite:" + (dir / "board.sqlite3").string(), "--verifiers", "1",
                    "--runs-per-minute", "0", "--requests-per-second", "0"},
                   dir / "board.log", &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  httplib::Client client = board.Client();
  const std::string token = json::parse(client.Post("/v1/players", "", "text/plain")->body)["token"];
  const httplib::Headers auth = {{"Authorization", "Bearer " + token}};
  const std::string stage1 = Read(std::filesystem::path(TILTBALL_SOLUTIONS) / "Stage1.replay");

  // Submissions: all queued at once, then the time until the last verdict.
  const Clock::time_point start = Clock::now();
  std::vector<long> ids;
  for (int i = 0; i < runs; ++i) {
    auto res = client.Post("/v1/runs", auth, stage1, "text/plain");
    if (!res || res->status != 202) {
      std::fprintf(stderr, "submission refused\n");
      return 1;
    }
    ids.push_back(json::parse(res->body)["run"]);
  }
  const Clock::time_point deadline = start + std::chrono::minutes(5);
  for (long id : ids) {
    while (Clock::now() < deadline) {
      auto res = client.Get("/v1/runs/" + std::to_string(id));
      const std::string status = res ? json::parse(res->body).value("status", "") : "";
      if (status == "verified" || status == "rejected") break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  const double verifySeconds = Seconds(Clock::now() - start);

  // The top-ten read, one request after the other.
  std::vector<double> latencies;
  latencies.reserve(static_cast<size_t>(reads));
  for (int i = 0; i < reads; ++i) {
    const Clock::time_point t = Clock::now();
    auto res = client.Get("/v1/stages/Stage1/top?n=10");
    if (!res || res->status != 200) return 1;
    latencies.push_back(Seconds(Clock::now() - t) * 1000.0);
  }
  std::sort(latencies.begin(), latencies.end());
  const auto at = [&](double q) { return latencies[static_cast<size_t>(q * (latencies.size() - 1))]; };
  std::printf("| Stage1 runs verified per second, one verifier (one core) | %.1f (%d runs in %.2f s) |\n",
              runs / verifySeconds, runs, verifySeconds);
  std::printf("| top-ten read latency, p50 / p99 (ms, %d reads) | %.3f / %.3f |\n", reads, at(0.50), at(0.99));
  return 0;
}
