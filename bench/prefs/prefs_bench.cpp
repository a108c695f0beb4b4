// SPDX-License-Identifier: MIT
// The cost of the preferences store: one committed write (the game writes on a stage clear and on
// a sound switch), and one read (the stage select screen reads 25 keys when it opens).
//   prefs_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/prefs.h"

namespace {

// A store in a fresh folder of the temp directory, gone afterwards.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tiltball-prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    store_ = tb::PrefsStore::Open(dir_ / "prefs.sqlite3");
  }
  ~BenchStore() {
    store_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  tb::PrefsStore& operator*() { return *store_; }
  std::filesystem::path File() const { return dir_ / "prefs.sqlite3"; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<tb::PrefsStore> store_;
};

std::array<std::string, 25> StageKeys() {
  std::array<std::string, 25> keys;
  for (size_t i = 0; i < keys.size(); ++i) keys[i] = "Stage" + std::to_string(i + 1) + "ClearKEY";
  return keys;
}

double Percentile(std::vector<double>& values, double fraction) {
  const size_t index = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<long>(index), values.end());
  return values[index];
}

// A stage clear while another program holds the file's write lock (a backup tool, `sqlite3`):
// the write is kept waiting and the frame goes on. It once waited a second for the lock, then
// gave up on the disk for the rest of the run.
void BM_PrefsSetIntWhileTheFileIsHeld(benchmark::State& state) {
  BenchStore store;
  sqlite3* other = nullptr;
  const auto keys = StageKeys();
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    (*store).SaveWaitingWrites(1.0);
    sqlite3_open(store.File().c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    state.ResumeTiming();
    benchmark::DoNotOptimize((*store).SetInt(keys[static_cast<size_t>(n) % keys.size()], n));
    ++n;
    state.PauseTiming();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PrefsSetIntWhileTheFileIsHeld)->Unit(benchmark::kMicrosecond);

// One write per iteration (nothing holds the file). Each write is timed on its own as well, because WAL checkpoints
// make a few writes much slower than the rest: the median and the tail are both reported.
void BM_PrefsSetInt(benchmark::State& state) {
  BenchStore store;
  if (!(*store).Persistent()) state.SkipWithError("the store could not open a file");
  const auto keys = StageKeys();
  std::vector<double> micros;
  micros.reserve(1 << 20);
  int n = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const bool saved = (*store).SetInt(keys[static_cast<size_t>(n) % keys.size()], n);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    benchmark::DoNotOptimize(saved);
    ++n;
  }
  if (micros.empty()) return;
  state.counters["p50_us"] = Percentile(micros, 0.50);
  state.counters["p99_us"] = Percentile(micros, 0.99);
  state.counters["max_us"] = *std::max_element(micros.begin(), micros.end());
}
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
  BenchStore store;
  const auto keys = StageKeys();
  for (size_t i = 0; i < keys.size(); i += 2) (*store).SetInt(keys[i], 1);
  size_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize((*store).GetInt(keys[n++ % keys.size()], 0));
}
BENCHMARK(BM_PrefsGetInt)->Unit(benchmark::kMicrosecond);

// Opening the store at start, with the 25 progress keys in it: integrity check, schema and
// prepared statements.
void BM_PrefsOpen(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tiltball-prefs-bench-XXXXXX").string();
  const std::filesystem::path file = std::filesystem::path(mkdtemp(pattern.data())) / "prefs.sqlite3";
  {
    auto store = tb::PrefsStore::Open(file);
    for (const auto& key : StageKeys()) store->SetInt(key, 1);
  }
  for (auto _ : state) benchmark::DoNotOptimize(tb::PrefsStore::Open(file));
  std::error_code ec;
  std::filesystem::remove_all(file.parent_path(), ec);
}
BENCHMARK(BM_PrefsOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
