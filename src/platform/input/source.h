// SPDX-License-Identifier: MIT
// The contract every input source meets: once per frame, before the game reads input, it writes
// that frame's readings into the device model.
#pragma once

namespace tb::input {

class InputDevice;

struct InputFrame {
  long frame = 0;                // the engine's frame number (1 for the first frame)
  float unscaledSeconds = 0.0f;  // real length of the last frame
  float timeScale = 1.0f;        // the global time scale (0 while the game is frozen)
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // The device has had BeginFrame(); Advance() runs after this returns.
  virtual void Poll(InputDevice& device, const InputFrame& frame) = 0;

  // A source that already delivers what the game must see (a replay, the autopilot) is not shaped
  // again by the player's tilt settings.
  virtual bool DeliversFinalTilt() const { return false; }
  // A real tilt sensor reports through this source (a phone's accelerometer, a controller's
  // motion sensor): the pose the player holds is worth calibrating.
  virtual bool HasTiltSensor() const { return false; }
  // A calibration starts: a virtual tilting device drops what keys and the mouse had added, so
  // that it measures its own rest pose (it recentres).
  virtual void Recentre() {}
};

}  // namespace tb::input
