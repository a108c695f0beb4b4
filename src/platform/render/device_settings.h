// SPDX-License-Identifier: MIT
// Device and application settings that game code reads and sets: display pacing and the screen
// sleep timeout. (The screen's size and safe area are in platform/input/screen.h, the platform
// identifier in platform/input/input.h.)
//
// These are plain process-wide values, so they work in headless runs too; the window applies
// them each frame when there is one (v-sync, frame pacing, screensaver inhibition).
#pragma once

namespace tb::device {

// ---- display pacing ----
// Frames per second the frame loop aims for when v-sync is off; 0 or less: as fast as possible.
// With a v-sync count above 0 the display's refresh paces the frames instead.
void SetTargetFrameRate(int framesPerSecond);
int TargetFrameRate();  // default -1 (unpaced)
// Display refreshes per frame: 0 off, 1 every refresh, 2 every second refresh.
void SetVSyncCount(int count);
int VSyncCount();  // default 0

// ---- screen sleep ----
inline constexpr int kSleepNever = -1;          // keep the screen on
inline constexpr int kSleepSystemSetting = -2;  // whatever the system decides
// Seconds of inactivity before the screen dims, or one of the two constants above. On a desktop
// the screensaver is inhibited while the timeout is kSleepNever.
void SetSleepTimeout(int seconds);
int SleepTimeout();  // default kSleepSystemSetting

}  // namespace tb::device
