// SPDX-License-Identifier: MIT
// The browser's accelerometer: the page's devicemotion events (acceleration including gravity),
// read by the SDL source where SDL has no sensor driver. On the desktop there is none.
//
// Readings are in m/s^2 on the device's axes with SDL's signs (+9.8 on the axis pointing away
// from the earth), so they take the same way into the game as a phone sensor's (SensorToGame).
// Some browsers report every axis the other way round; the page says so with a sign of -1.
#pragma once

namespace tb::input {

// Starts listening (once; later calls do nothing). False where the platform has no such events.
bool ListenForDeviceMotion();
// The latest reading; false until one with gravity has arrived.
bool ReadDeviceMotion(float metresPerSecond2[3]);
// +1 (default) or -1: multiplies every axis of later readings.
void SetDeviceMotionSign(int sign);

}  // namespace tb::input
