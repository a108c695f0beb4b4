// SPDX-License-Identifier: MIT
// `tiltball sim`: the game headless on the virtual clock, driven by an input script, writing a
// trace of frames, events and state dumps.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tb {

struct SimOptions {
  std::string scene;
  long frames = 600;
  std::filesystem::path input;
  std::filesystem::path trace;
  std::filesystem::path dataDir;
  double fps = 60.0;
  std::vector<std::string> watch;  // object names, or "globals"
  std::filesystem::path audioOut;  // render the mix into this WAV file
  std::string safeArea;            // "x,y,w,h" in screen pixels
  std::filesystem::path replay;    // play this replay back (its scene, frames and frame times)
  std::filesystem::path record;    // record the run of the first scene as a replay
  bool framesGiven = false;        // --frames was given (else a replay runs its own length)
  std::optional<uint64_t> monkey;  // random play from this seed instead of an input script
  double monkeyPatience = 60.0;    // seconds without a clickable button that the monkey calls stuck; 0: never
};

// Exit code: 0 done, 1 the run found a problem (a scene or script error), 2 bad arguments.
int RunSim(const SimOptions& options);

}  // namespace tb
