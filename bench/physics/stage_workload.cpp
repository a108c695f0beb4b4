// SPDX-License-Identifier: MIT
// stage_workload: the reference stage-like world on Tiltball's engine and on bare Bullet.
//
//   stage_workload --impl tiltball|bullet|bullet-tuned [--steps N] [--variant contacts|plain]
//                  [--scene FILE]
//
// Prints one line "RESULT {json}" with the time per step, its distribution, the wall-clock time
// of the first step (for start-up measurements) and the sanity counters.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "bare_bullet.h"
#include "engine_workload.h"
#include "workload.h"

int main(int argc, char** argv) {
  CLI::App app{"Stage-like physics workload"};
  std::string impl = "tiltball";
  std::string variant = "contacts";
  long steps = 10000;
  std::string scene = TILTBALL_STAGE_WORKLOAD_SCENE;
  app.add_option("--impl", impl, "tiltball, bullet or bullet-tuned")
      ->check(CLI::IsMember({"tiltball", "bullet", "bullet-tuned"}));
  app.add_option("--steps", steps, "timed physics steps")->check(CLI::PositiveNumber);
  app.add_option("--variant", variant, "bare Bullet only: contacts (derive contact begin/end) or plain")
      ->check(CLI::IsMember({"contacts", "plain"}));
  app.add_option("--scene", scene, "scene file of the world (tiltball)");
  CLI11_PARSE(app, argc, argv);

  workload::Timing timing;
  workload::Counters counters;
  if (impl == "tiltball") {
    const std::string error = workload::RunEngine(scene, steps, timing, counters);
    if (!error.empty()) {
      std::fprintf(stderr, "stage_workload: %s\n", error.c_str());
      return 1;
    }
    variant = "contacts";  // the engine always derives and delivers every report
  } else {
    workload::BareOptions options;
    options.steps = steps;
    options.tuned = impl == "bullet-tuned";
    options.contacts = variant == "contacts";
    workload::RunBareBullet(options, timing, counters);
  }
  workload::PrintResult(impl, variant, steps, timing, counters);
  return 0;
}
