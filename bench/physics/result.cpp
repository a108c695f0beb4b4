// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstdio>
#include <vector>

#include "workload.h"

namespace workload {
namespace {

// Turns one run's timing and counters into a single line of JSON on standard output. Percentile
// takes its samples by value because the selection reorders them, which leaves the caller's timing
// untouched.
double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0.0;
  // The product is cut to a whole index: 10 samples at 0.5 give index 5, the sixth smallest. The
  // minimum keeps a fraction of 1.0 inside the vector.
  const size_t index = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<long>(index), values.end());
  return values[index];
}

}  // namespace

void PrintResult(const std::string& impl, const std::string& variant, long steps, const Timing& timing,
                 const Counters& counters) {
  const double perStep = steps > 0 ? timing.totalMicros / static_cast<double>(steps) : 0.0;
  // The strings go in unescaped, so they must hold no quotes or backslashes.
  std::printf(
      "RESULT {\"impl\":\"%s\",\"variant\":\"%s\",\"steps\":%ld,\"us_per_step\":%.3f,\"p50_us\":%.3f,"
      "\"p99_us\":%.3f,\"first_step_unix_us\":%lld,\"trig_enter\":%ld,\"trig_exit\":%ld,\"contact_begin\":%ld,"
      "\"contact_end\":%ld,\"sphere_respawns\":%ld,\"crate_respawns\":%ld,\"awake_crates\":%d}\n",
      impl.c_str(), variant.c_str(), steps, perStep, Percentile(timing.stepMicros, 0.5),
      Percentile(timing.stepMicros, 0.99), static_cast<long long>(timing.firstStepUnixMicros), counters.trigEnter,
      counters.trigExit, counters.contactBegin, counters.contactEnd, counters.sphereRespawns, counters.crateRespawns,
      counters.awakeCrates);
  std::fflush(stdout);
}

}  // namespace workload
