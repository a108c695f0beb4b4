// SPDX-License-Identifier: MIT
#include "platform/render/device_settings.h"

namespace tb::device {
namespace {

// Keeps the pacing and sleep values in one function-local static that the setters and getters
// share through State(), so it is built on first use, whatever the order of static initialisation.
struct Settings {
  int targetFrameRate = -1;
  int vSyncCount = 0;
  int sleepTimeout = kSleepSystemSetting;
};

Settings& State() {
  static Settings settings;
  return settings;
}

}  // namespace

void SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
int TargetFrameRate() { return State().targetFrameRate; }

// A negative count is stored as 0, so -1 reads back as 0.
void SetVSyncCount(int count) { State().vSyncCount = count < 0 ? 0 : count; }
int VSyncCount() { return State().vSyncCount; }

void SetSleepTimeout(int seconds) { State().sleepTimeout = seconds; }
int SleepTimeout() { return State().sleepTimeout; }

}  // namespace tb::device
