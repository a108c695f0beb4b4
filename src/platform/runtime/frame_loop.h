// SPDX-License-Identifier: MIT
// The player's frame loop: who calls the next frame, and when.
//
//   auto state = std::make_shared<Game>(...);
//   tb::RunFrameLoop([state](double seconds) { return state->Step(seconds); },
//                    [state] { state->Finish(); });
//
// `frame` runs once per displayed frame with the real seconds since the one before, until it
// returns false; then `onEnd` runs once. On the desktop this is a plain loop (the window's present
// paces it) and the call returns after `onEnd`. In the browser the page's animation frames call
// it, never more often than the target frame rate (platform/render/device.h) asks, and the call
// returns at once: whatever the frame needs must be owned by the function, not by the caller's
// stack.
#pragma once

#include <functional>

namespace tb {

using FrameFunction = std::function<bool(double seconds)>;

void RunFrameLoop(FrameFunction frame, std::function<void()> onEnd);

}  // namespace tb
