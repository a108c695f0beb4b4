// SPDX-License-Identifier: MIT
// `tiltball autoplay --scene StageN [--out FILE]`: the autopilot plays the stage along its route
// headless (virtual clock, no sound, preferences in memory unless --data-dir) and writes the
// replay of the run.
#pragma once

#include <filesystem>
#include <string>

namespace CLI {
class App;
}

namespace tb {

struct AutoplayOptions {
  std::string scene;
  std::filesystem::path out;      // the replay to write ("" none)
  std::filesystem::path dataDir;  // preferences folder ("" keeps them in memory)
  bool verbose = false;           // a line per finished step
  std::filesystem::path trace;    // JSON lines per frame: step, ball position and velocity, tilt
};

// Adds the subcommand to the program; run it when it was given.
CLI::App* AddAutoplayCommand(CLI::App& app, AutoplayOptions& options);

// Exit code: 0 the goal was reached, 1 the run failed (the step and what it waited for are
// printed) or the stage cannot be loaded, 2 bad arguments.
int RunAutoplay(const AutoplayOptions& options);

}  // namespace tb
