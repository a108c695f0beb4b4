// SPDX-License-Identifier: MIT
// `tiltball shot`: runs a scene on the virtual clock in a window and saves the last frame as PNG.
#pragma once

#include <filesystem>
#include <string>

namespace tb {

struct ShotOptions {
  std::string scene;
  long frames = 60;
  std::filesystem::path out;
  std::filesystem::path input;
  std::filesystem::path dataDir;
  int width = 540;
  int height = 960;
  std::string safeArea;
  std::filesystem::path ghost;   // a ghost track to race in its stage
  std::filesystem::path replay;  // a replay to play (in place of --input) before the picture
};

int RunShot(const ShotOptions& options);

}  // namespace tb
