// SPDX-License-Identifier: MIT
#include "diagnostics/fps_display.h"

#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/gui.h"

namespace tb {

// Counts ticks until the sample window has passed, then turns the count into a rate, formats it
// once for both log and label, and starts a new window.
void FpsDisplay::Describe(TypeBuilder<FpsDisplay>&) {}

void FpsDisplay::OnCreate() { scene::KeepAcrossLoads(Object()); }

void FpsDisplay::OnFirstFrame() {
  frameCount = 0;
  prevTime = 0.0f;
}

void FpsDisplay::OnTick() {
  ++frameCount;
  const float elapsed = static_cast<float>(time::RealTimeSinceStartup()) - prevTime;
  if (elapsed < kSampleSeconds) return;
  // Divides by the real elapsed time, not the nominal window: 33 frames in 0.55 s give 60.
  fps = static_cast<float>(frameCount) / elapsed;
  std::snprintf(text_, sizeof text_, "%.7g", static_cast<double>(fps));
  log::Write(text_);
  frameCount = 0;
  prevTime = static_cast<float>(time::RealTimeSinceStartup());
}

void FpsDisplay::OnGui() {
  gui::DefaultSkin().label.fontSize = kLabelFontSize;
  gui::Label(text_);
}

TILTBALL_COMPONENT(FpsDisplay);

}  // namespace tb
