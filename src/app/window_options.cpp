// SPDX-License-Identifier: MIT
#include "app/window_options.h"

#include <cstdio>
#include <string>

#include "platform/input/screen.h"

namespace tb {

// Parses into a local rectangle first and sets the override only on success, so a rejected text
// never gets that far.
bool ApplySafeAreaOption(std::string_view text) {
  screen::Rect area;
  std::string error;
  if (!screen::ParseSafeArea(text, area, error)) {
    std::fprintf(stderr, "tiltball: --safe-area: %s\n", error.c_str());
    return false;
  }
  screen::SetSafeAreaOverride(area);
  return true;
}

}  // namespace tb
