// SPDX-License-Identifier: MIT
// The input device model as game code reads it: the accelerometer, the named axes, touches, the
// primary pointer and the platform identifier. Values come from the running InputSystem (see
// input_system.h) and stay fixed for the whole frame; without a system every reading is the
// neutral rest pose and nothing is pressed.
#pragma once

#include <span>
#include <string_view>

#include "common/vec.h"
#include "platform/input/input_device.h"

namespace tb::input {

// ---- accelerometer ----
// In units of g (9.80665 m/s^2), the phone's own axes in portrait:
//   x grows as the right edge of the screen goes down,
//   y grows as the top edge goes down (a phone held upright reads y = -1),
//   z is -1 when the phone lies flat, screen up.
// On a desktop the virtual tilting device (virtual_tilt.h) supplies it; at rest it reads the
// game's neutral pose (0, -0.6, -0.8), so a ball left alone stays still.
Vec3 Acceleration();

// ---- tilt calibration ----
// "Hold it how you like": measures the pose the device is held in over about half a second and,
// unless it was moving, takes it as level from then on (stored with the player's settings).
enum class CalibrationState { Idle, Measuring, Accepted, Refused };
void StartCalibration();
// Drops a measurement under way (nothing changes).
void CancelCalibration();
CalibrationState GetCalibrationState();
// A real tilt sensor is reporting (a phone's accelerometer, a controller's motion sensor).
bool HasTiltSensor();

// ---- named axes ----
// "Horizontal" (left -1 .. right +1) and "Vertical" (back -1 .. forward +1). Digital inputs
// (keys, a controller's d-pad) are smoothed: the value moves towards the pressed direction at
// kAxisSensitivity units per second, back towards 0 at kAxisGravity units per second once
// released, and jumps to 0 first when the opposite direction is pressed. Script values are
// taken as they stand. Any other name reads 0 (with one warning per name).
inline constexpr float kAxisSensitivity = 3.0f;  // units per second towards a pressed key (0 -> 1 in 1/3 s)
inline constexpr float kAxisGravity = 3.0f;      // units per second back to 0 (1 -> 0 in 1/3 s)
float GetAxis(std::string_view axisName);

// ---- touches and the pointer ----
// Fingers on the screen now.
int TouchCount();
// Mouse buttons: 0 primary (left), 1 secondary (right), 2 middle. The first finger on a touch
// screen counts as button 0, and its position as the mouse position.
bool GetMouseButton(int button);      // held during this frame
bool GetMouseButtonDown(int button);  // went down during this frame: true for exactly one frame per press
bool GetMouseButtonUp(int button);    // went up during this frame: true for exactly one frame per press
// Screen pixels, origin top-left, y down (the same space as the window's mouse events).
Vec2 MousePosition();

// ---- commands ----
// Back, Restart and the focus moves given in this frame (see Command in input_device.h): true for
// exactly the frame of the key press.
bool GetCommandDown(Command command);

// ---- platform ----
// 0 is the macOS desktop development editor (tools only; this engine never reports it).
inline constexpr int kPlatformEditorMac = 0;
inline constexpr int kPlatformDesktop = 1;  // Linux, Windows or macOS game build
inline constexpr int kPlatformAndroid = 2;
inline constexpr int kPlatformIos = 3;
int PlatformId();

// ---- bindings ----
// Every way a player can produce input on this build, for the how-to-play screen.
struct Binding {
  std::string_view control;  // "Arrow keys / WASD"
  std::string_view action;   // "push the ball (Horizontal / Vertical axes)"
};
std::span<const Binding> Bindings();

}  // namespace tb::input
