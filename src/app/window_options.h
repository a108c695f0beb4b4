// SPDX-License-Identifier: MIT
// Options shared by the commands that open a screen.
#pragma once

#include <string_view>

namespace tb {

// Parses "x,y,w,h" (screen pixels) and sets it as the safe area; false after printing why not.
bool ApplySafeAreaOption(std::string_view text);

}  // namespace tb
