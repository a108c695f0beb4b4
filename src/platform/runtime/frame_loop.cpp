// SPDX-License-Identifier: MIT
#include "platform/runtime/frame_loop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/render/device_settings.h"
#else
#include <chrono>
#endif

namespace tb {

#ifdef __EMSCRIPTEN__

namespace {

struct BrowserLoop {
  FrameFunction frame;
  std::function<void()> onEnd;
  double lastMs = 0.0;
};

// A display faster than the target (a 120 Hz phone) skips animation frames rather than running
// the game faster: fades and the camera count frames. A little slack keeps a 60 Hz display from
// skipping frames that arrive a fraction early.
constexpr double kEarlyTolerance = 0.2;

void BrowserFrame(void* argument) {
  auto* loop = static_cast<BrowserLoop*>(argument);
  const double now = emscripten_get_now();
  const double elapsedMs = now - loop->lastMs;
  if (const int target = device::TargetFrameRate(); target > 0) {
    if (elapsedMs < (1000.0 / target) * (1.0 - kEarlyTolerance)) return;
  }
  loop->lastMs = now;
  if (loop->frame(elapsedMs / 1000.0)) return;
  emscripten_cancel_main_loop();
  if (loop->onEnd) loop->onEnd();
  delete loop;
}

}  // namespace

void RunFrameLoop(FrameFunction frame, std::function<void()> onEnd) {
  // Freed when the frame says stop. Not an "infinite loop" that never returns: with C++
  // exceptions on, leaving the caller that way would hand its stack back for reuse.
  auto* loop = new BrowserLoop{std::move(frame), std::move(onEnd), emscripten_get_now()};
  emscripten_set_main_loop_arg(BrowserFrame, loop, 0, false);
}

#else

void RunFrameLoop(FrameFunction frame, std::function<void()> onEnd) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (;;) {
    const auto now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - last).count();
    last = now;
    if (!frame(seconds)) break;
  }
  if (onEnd) onEnd();
}

#endif

}  // namespace tb
