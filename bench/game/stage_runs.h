// SPDX-License-Identifier: MIT
// The stages of the game and a run through each: its solution replay when there is one, else
// a run the autopilot plays along the stage's route, recorded as a replay.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "replay/replay.h"

namespace tb::game_bench {

// "Stage1", "Stage2", ... for every Stage<N>.json of the scene folder, in number order.
std::vector<std::string> StageNames(const std::filesystem::path& sceneFolder);

struct StageRun {
  replay::Replay replay;
  std::string source;  // the replay file, or "autopilot"
};

// False with `error` set when there is neither a replay nor a finished autopilot run.
bool GetStageRun(const std::string& stage, const std::filesystem::path& solutions, StageRun& out, std::string& error);

// Forgets what an earlier runtime of this process left in single instances and stage references.
void ForgetLastRuntime();

}  // namespace tb::game_bench
