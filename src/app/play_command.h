// Playing: the game in a window with sound, on the real clock.
#pragma once

#include <filesystem>
#include <string>

namespace tb {

struct PlayOptions {
  std::string scene = "Splash";  // the first scene
  std::filesystem::path dataDir;
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  std::string safeArea;
};

int RunPlay(const PlayOptions& options);

}  // namespace tb
