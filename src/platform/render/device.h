// Device and application settings that game code reads and sets: display pacing, the screen
// sleep timeout, the screen's size and safe area, and which platform the program runs on.
//
// These are plain process-wide values, so they work in headless runs too; the window applies
// them each frame when there is one (v-sync, frame pacing, screensaver inhibition, size).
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

// ---- screen ----
// Size of the drawing area in pixels (540 x 960 until a window reports its own).
int ScreenWidth();
int ScreenHeight();
// A rectangle in pixels, origin bottom-left.
struct ScreenRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};
// The part of the screen not covered by notches or system bars; the whole screen on a desktop.
ScreenRect SafeArea();
// Called by the window (or a test) when the drawing area changes size; resets the safe area to
// the whole screen.
void SetScreenSize(int widthPixels, int heightPixels);
void SetSafeArea(ScreenRect area);

// ---- platform ----
enum class Platform {
  MacEditor = 0,  // the desktop development editor on macOS
  Desktop = 1,    // a desktop build (Linux, Windows, macOS)
  Android = 2,
  IPhone = 3,
};
Platform CurrentPlatform();  // Desktop here
void SetPlatformForTesting(Platform platform);

}  // namespace tb::device
