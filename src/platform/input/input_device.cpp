// SPDX-License-Identifier: MIT
#include "platform/input/input_device.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"

namespace tb::input {

namespace {
// Turns raw reports from input sources into the stable per-frame state the game reads. BeginFrame
// clears the one-frame edges, the setters then record what happened, and Advance finally moves the
// smoothed axes and filters the tilt. The primary pointer has its own path, because a release in
// the same frame as its press is held back until the next BeginFrame. Commands are also mapped to
// and from their script names here.
constexpr const char* kCommandNames[kCommandCount] = {"back", "restart", "up", "down", "left", "right"};
}  // namespace

// The enumerator's value is the index, so the name table must keep the order of Command.
const char* CommandName(Command command) { return kCommandNames[static_cast<int>(command)]; }

// `out` is left untouched when the name is unknown.
bool ParseCommand(std::string_view name, Command& out) {
  for (int i = 0; i < kCommandCount; ++i) {
    if (name == kCommandNames[i]) {
      out = static_cast<Command>(i);
      return true;
    }
  }
  return false;
}

float SmoothAxis(float value, float target, float seconds) {
  target = std::clamp(target, -1.0f, 1.0f);
  if (target != 0.0f) {
    // Pressing the other way starts from 0 rather than easing through it.
    if (value * target < 0.0f) value = 0.0f;
    const float step = kAxisSensitivity * seconds;
    // min and max stop the step at the target, so a long frame cannot overshoot it.
    value = value < target ? std::min(value + step, target) : std::max(value - step, target);
  } else {
    const float step = kAxisGravity * seconds;
    value = value > 0.0f ? std::max(value - step, 0.0f) : std::min(value + step, 0.0f);
  }
  return std::clamp(value, -1.0f, 1.0f);
}

InputDevice::InputDevice() : acceleration_(kRestAcceleration), rawAcceleration_(kRestAcceleration) {}

void InputDevice::BeginFrame() {
  for (auto& button : buttons_) button.down = button.up = false;
  transitionCount_ = 0;
  commands_ = 0;
  // Must come after the edges are cleared: PointerUp would otherwise still see `down` and postpone
  // the release again, and the new `up` edge and transition would be wiped.
  if (releasePending_) {
    releasePending_ = false;
    PointerUp(releasePosition_);
  }
}

void InputDevice::Advance(float seconds, bool finalTilt) {
  for (auto& axis : axes_) {
    if (!axis.exact) axis.value = SmoothAxis(axis.value, axis.target, seconds);
  }
  // The filter is skipped for final tilt, since applying the player's settings to it would change
  // the reading a second time.
  acceleration_ = finalTilt ? rawAcceleration_ : comfort_.Apply(rawAcceleration_, seconds);
}

void InputDevice::SetAxisTarget(Axis axis, float target) {
  AxisState& state = axes_[Index(axis)];
  state.target = std::clamp(target, -1.0f, 1.0f);
  // A held exact value (a script's) stays until a digital input actually presses.
  if (state.exact && state.target != 0.0f) state.exact = false;
}

void InputDevice::SetAxisValue(Axis axis, float value) {
  AxisState& state = axes_[Index(axis)];
  state.value = std::clamp(value, -1.0f, 1.0f);
  state.target = 0.0f;
  state.exact = true;
}

// Edges come from comparing with the stored state, so reporting the same state repeatedly is
// harmless. Button 0 is refused because only the pointer functions handle its postponed release.
void InputDevice::SetButton(int button, bool held) {
  if (button <= 0 || button >= kMouseButtonCount) return;
  ButtonState& state = buttons_[button];
  if (held && !state.held) state.down = true;
  if (!held && state.held) state.up = true;
  state.held = held;
}

void InputDevice::PointerDown(Vec2 position) {
  pointerPosition_ = position;
  ButtonState& state = buttons_[0];
  if (releasePending_) {
    releasePending_ = false;  // pressed again before the quick release was reported: one long press
    return;
  }
  if (state.held) return;
  state.held = true;
  state.down = true;
  if (transitionCount_ < kMaxTransitions) transitions_[transitionCount_++] = {true, position};
}

void InputDevice::PointerUp(Vec2 position) {
  pointerPosition_ = position;
  ButtonState& state = buttons_[0];
  if (!state.held) return;
  // `down` still set means the press came in this same frame. The button stays held, and the
  // release waits with its own position.
  if (state.down) {
    releasePending_ = true;
    releasePosition_ = position;
    return;
  }
  state.held = false;
  state.up = true;
  // Once 16 transitions are stored, further ones are dropped from the list, but the held state and
  // the edges still change.
  if (transitionCount_ < kMaxTransitions) transitions_[transitionCount_++] = {false, position};
}

bool InputDevice::Button(int button) const {
  if (button < 0 || button >= kMouseButtonCount) return false;
  // `down` counts as held so that button 1 or 2, pressed and released within one frame, still
  // reads as held for that frame.
  return buttons_[button].held || buttons_[button].down;
}

bool InputDevice::ButtonDown(int button) const {
  return button >= 0 && button < kMouseButtonCount && buttons_[button].down;
}

bool InputDevice::ButtonUp(int button) const {
  return button >= 0 && button < kMouseButtonCount && buttons_[button].up;
}

}  // namespace tb::input
