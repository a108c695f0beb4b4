// SPDX-License-Identifier: MIT
// InputDevice: the state behind tb::input's free functions, and the one place where the
// sources' raw readings become what the game sees (axis smoothing, pointer edges).
//
// A frame: BeginFrame() clears the one-frame edges; the source reports key targets, analog
// values, tilt, touches and pointer transitions; Advance(seconds) moves the smoothed axes.
// Everything is fixed-size: no allocation per frame.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/vec.h"
#include "platform/input/tilt_comfort.h"

namespace tb::input {

enum class Axis : uint8_t { Horizontal, Vertical };
inline constexpr int kAxisCount = 2;

// One-frame commands from keys and controller buttons: Back (Esc, a controller's B or Start),
// Restart (R, a controller's Y), and the four focus moves between a screen's buttons (arrow keys,
// the d-pad). Scripts and replays name them "back", "restart", "up", "down", "left", "right".
enum class Command : uint8_t { Back, Restart, FocusUp, FocusDown, FocusLeft, FocusRight };
inline constexpr int kCommandCount = 6;
const char* CommandName(Command command);
bool ParseCommand(std::string_view name, Command& out);
inline constexpr int kMouseButtonCount = 3;

// One press or release of the primary pointer within a frame, in the order they happened.
// A release that arrives in the same frame as its press is reported at the start of the next
// frame: every press is held for at least one frame, and a button's click (on the release) never
// shares its frame with the press going down (a menu that closes on "went down" must not also
// see the press that opened it).
struct PointerTransition {
  bool down = false;  // true: pressed; false: released
  Vec2 position{};    // screen pixels, top-left origin
};

class InputDevice {
 public:
  InputDevice();

  // ---- the frame ----
  void BeginFrame();
  // Moves the smoothed axes by `seconds` of unscaled time and passes the raw tilt through the
  // player's tilt settings (call after the source has reported). `finalTilt`: the source's tilt
  // is what the game must see already (a replay), and is taken as it stands.
  void Advance(float seconds, bool finalTilt = false);

  // ---- what sources report ----
  // The source's raw reading; the game reads it through the tilt settings after Advance().
  void SetAcceleration(Vec3 g) { rawAcceleration_ = acceleration_ = g; }
  // Digital direction for an axis (-1, 0 or +1): smoothed towards it.
  void SetAxisTarget(Axis axis, float target);
  // An exact axis value (scripts, analog sources): replaces the smoothed value at once and holds
  // it until the next SetAxisValue or a digital target other than 0.
  void SetAxisValue(Axis axis, float value);
  void SetTouchCount(int count) { touchCount_ = count < 0 ? 0 : count; }
  // Mouse buttons other than the primary one (buttons 1 and 2); button 0 goes through the pointer.
  void SetButton(int button, bool held);
  // Primary pointer (mouse button 0 or the first finger).
  void PointerDown(Vec2 position);
  void PointerUp(Vec2 position);
  void PointerMove(Vec2 position) { pointerPosition_ = position; }
  // A command given in this frame (it reads as down until the next BeginFrame).
  void GiveCommand(Command command) { commands_ |= static_cast<uint8_t>(1u << static_cast<int>(command)); }

  // ---- what the game reads ----
  Vec3 Acceleration() const { return acceleration_; }
  Vec3 RawAcceleration() const { return rawAcceleration_; }
  // The player's tilt settings, between the raw reading and what the game reads.
  TiltComfort& Comfort() { return comfort_; }
  const TiltComfort& Comfort() const { return comfort_; }
  float AxisValue(Axis axis) const { return axes_[Index(axis)].value; }
  int TouchCount() const { return touchCount_; }
  bool Button(int button) const;
  bool ButtonDown(int button) const;
  bool ButtonUp(int button) const;
  Vec2 PointerPosition() const { return pointerPosition_; }
  bool PointerHeld() const { return buttons_[0].held; }
  bool CommandDown(Command command) const { return (commands_ >> static_cast<int>(command)) & 1u; }
  uint8_t Commands() const { return commands_; }  // one bit per Command
  // This frame's pointer presses and releases, oldest first (at most kMaxTransitions).
  std::span<const PointerTransition> PointerTransitions() const { return {transitions_.data(), transitionCount_}; }
  static constexpr size_t kMaxTransitions = 16;

 private:
  struct AxisState {
    float value = 0.0f;
    float target = 0.0f;
    bool exact = false;  // set by SetAxisValue: not smoothed
  };
  struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  static int Index(Axis axis) { return static_cast<int>(axis); }

  Vec3 acceleration_;
  Vec3 rawAcceleration_;
  TiltComfort comfort_;
  std::array<AxisState, kAxisCount> axes_{};
  std::array<ButtonState, kMouseButtonCount> buttons_{};
  int touchCount_ = 0;
  uint8_t commands_ = 0;
  Vec2 pointerPosition_{};
  std::array<PointerTransition, kMaxTransitions> transitions_{};
  size_t transitionCount_ = 0;
  bool releasePending_ = false;  // released in the frame it was pressed: reported next frame
  Vec2 releasePosition_{};
};

// The neutral pose of the virtual device: what a phone reads with its top edge raised about 37
// degrees above level, which the game counts as "no tilt" (it adds 0.6 to y).
inline constexpr Vec3 kRestAcceleration{0.0f, -0.6f, -0.8f};
// The most a reading may hold per axis (g) where readings come from files (replays, input
// scripts): a phone's sensor tops out at 16 g and the player's tilt sensitivity can triple a
// deviation, while far larger values (1e38) would drive the ball to infinity.
inline constexpr float kMaxAcceleration = 64.0f;

// Moves `value` towards `target` the way keyboard axes do (see kAxisSensitivity / kAxisGravity).
float SmoothAxis(float value, float target, float seconds);

}  // namespace tb::input
