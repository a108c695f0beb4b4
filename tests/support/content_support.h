// SPDX-License-Identifier: MIT
// Running the game's own scenes through `tiltball sim` and reading back what happened.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_tool.h"

namespace tb::test {

struct SimRun {
  ToolResult tool;
  std::vector<nlohmann::json> trace;  // every line of the trace file

  std::vector<std::string> ScenesLoaded() const;  // the "scene" events, in order
  // The frame of the first load of `scene`, or -1.
  int FrameOfLoad(const std::string& scene) const;
  // The dump of object `name` at `frame`, or null when there is none.
  nlohmann::json Dump(const std::string& name, int frame) const;
  // Lines of the tool's output that report a problem ("warning", "error").
  std::vector<std::string> ProblemLines() const;
};

class ContentRun {
 public:
  // A fresh, empty preferences store for each run. `firstRoot` is searched before the game's assets
  // (test scenes, settings of the local ad network).
  explicit ContentRun(std::string firstRoot = "");
  ~ContentRun();
  // Runs `tiltball sim` from `scene` for `frames` frames with the input script `input` (JSON lines).
  SimRun Sim(const std::string& scene, int frames, const std::vector<nlohmann::json>& input = {},
             const std::vector<std::string>& watch = {}) const;
  ToolResult Tool(const std::vector<std::string>& args) const;
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::string firstRoot_;
};

// Test data of this folder: tests/data/content.
std::string ContentData();

// Every scene name in the game's assets/scenes.
std::vector<std::string> GameScenes();

}  // namespace tb::test
