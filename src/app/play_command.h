// SPDX-License-Identifier: MIT
// Playing: the game in a window with sound, on the real clock.
//
// The window size, fullscreen, master volume, mouse sensitivity and inverted tilt come from the
// preferences store (app/desktop_settings/desktop_settings.h); the command-line options of the same
// names replace them for one run without being stored. Changes the player makes while playing
// (resizing, F11, the option buttons) are stored at once.
#pragma once

#include <filesystem>
#include <string>

#include "app/desktop_settings/desktop_settings.h"

namespace CLI {
class App;
}

namespace tb {

struct PlayOptions {
  std::string scene = "Splash";  // the first scene
  std::filesystem::path dataDir;
  DesktopSettingsOverrides settings;  // this run only
  std::string safeArea;
  long frames = 0;    // stop after this many frames; 0: until the window closes
  std::string board;  // the world board's address; empty: $TILTBALL_BOARD, else offline
};

// Adds the play options to the program's top level (playing is what it does with no subcommand).
void AddPlayOptions(CLI::App& app, PlayOptions& options);

int RunPlay(const PlayOptions& options);

}  // namespace tb
