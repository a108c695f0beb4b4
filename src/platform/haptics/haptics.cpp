// SPDX-License-Identifier: MIT
#include "platform/haptics/haptics.h"

#include <algorithm>

namespace tb::haptics {
namespace {

// Decides whether a requested pulse reaches the backend, using file-level state that the free
// functions and the frame-loop system share. A request passes only in the foreground with time
// running, and leaves a flag that tells the system a stop may be due on freezing.
RumbleBackend* gBackend = nullptr;
float gIntensity = 1.0f;
bool gBackground = false;
bool gPlaying = false;  // a pulse was asked for since the game last froze

bool Frozen() { return Engine::HasCurrent() && Engine::Current().TimeScale() <= 0.0f; }

}  // namespace

void SetBackend(RumbleBackend* backend) { gBackend = backend; }
RumbleBackend* Backend() { return gBackend; }

void SetIntensity(float share) {
  if (!(share >= 0.0f)) share = 0.0f;  // NaN too
  gIntensity = std::min(share, 1.0f);
}

float Intensity() { return gIntensity; }

void Rumble(float strength, float seconds) {
  // The negated comparisons also reject NaN. Strength is capped before scaling: 2.0 at intensity
  // 0.5 plays at 0.5.
  if (!gBackend || gBackground || Frozen() || gIntensity <= 0.0f || !(strength > 0.0f) || !(seconds > 0.0f)) return;
  gBackend->Rumble(std::min(strength, 1.0f) * gIntensity, seconds);
  gPlaying = true;
}

HapticsSystem::HapticsSystem() {
  gBackground = false;
  gPlaying = false;
}

void HapticsSystem::AfterTicks() {
  if (gPlaying && Frozen()) {
    // Clearing the flag sends one Stop per freeze, not one per frame.
    gPlaying = false;
    if (gBackend) gBackend->Stop();
  }
}

void HapticsSystem::OnApplicationPause(bool toBackground) {
  gBackground = toBackground;
  if (toBackground && gBackend) gBackend->Stop();
  gPlaying = false;
}

}  // namespace tb::haptics
