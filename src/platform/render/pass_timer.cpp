// SPDX-License-Identifier: MIT
#include "platform/render/pass_timer.h"

#include "platform/render/gl_api.h"

#include <chrono>

namespace tb::render_detail {
namespace {
// Measures passes on a steady clock: Start sets the first mark, and each Mark charges the time
// since the previous one to its pass.
double NowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void PassTimer::Start() {
  if (!on_) return;
  glFinish();
  last_ = NowMs();
}

void PassTimer::Mark(FramePass pass, FrameStats& stats) {
  if (!on_) return;
  glFinish();
  const double now = NowMs();
  // Added, not assigned, so a pass marked several times in a frame sums up.
  stats.passMs[static_cast<int>(pass)] += now - last_;
  last_ = now;
}

}  // namespace tb::render_detail
