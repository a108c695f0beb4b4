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
};

}  // namespace tb::input
