// SPDX-License-Identifier: MIT
// Time as game code reads it. All values come from the running engine's clock: the real clock
// while playing, a virtual clock with a fixed frame time in headless runs.
#pragma once

namespace tb::time {

// Scaled seconds of the last frame (0 while the time scale is 0).
float DeltaTime();
// Unscaled seconds of the last frame.
float UnscaledDeltaTime();
// Scaled seconds since the application started (the game clock).
float GameTime();
// Scaled seconds of one physics step (0.02 s at time scale 1).
float FixedDeltaTime();
// Unscaled seconds since the application started.
double RealTimeSinceStartup();
// The global time scale: 0 freezes physics, the game clock and delayed calls.
float TimeScale();
void SetTimeScale(float scale);
// Frames begun since start, counted from 1 for the first frame.
long FrameCount();

}  // namespace tb::time
