#include "platform/input/device_motion.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace tb::input {
namespace {

struct MotionState {
  bool listening = false;
  bool hasReading = false;
  float sign = 1.0f;
  float reading[3] = {};
};

MotionState& State() {
  static MotionState state;
  return state;
}

#ifdef __EMSCRIPTEN__
EM_BOOL OnDeviceMotion(int, const EmscriptenDeviceMotionEvent* event, void*) {
  // Desktop browsers send events without values; only a reading with gravity counts.
  if (!(event->supportedFields & EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY)) return false;
  MotionState& state = State();
  state.reading[0] = static_cast<float>(event->accelerationIncludingGravityX);
  state.reading[1] = static_cast<float>(event->accelerationIncludingGravityY);
  state.reading[2] = static_cast<float>(event->accelerationIncludingGravityZ);
  state.hasReading = true;
  return false;
}
#endif

}  // namespace

bool ListenForDeviceMotion() {
#ifdef __EMSCRIPTEN__
  MotionState& state = State();
  if (!state.listening) {
    state.listening = emscripten_set_devicemotion_callback(nullptr, false, OnDeviceMotion) == EMSCRIPTEN_RESULT_SUCCESS;
  }
  return state.listening;
#else
  return false;
#endif
}

bool ReadDeviceMotion(float metresPerSecond2[3]) {
  const MotionState& state = State();
  if (!state.hasReading) return false;
  for (int i = 0; i < 3; ++i) metresPerSecond2[i] = state.reading[i] * state.sign;
  return true;
}

void SetDeviceMotionSign(int sign) { State().sign = sign < 0 ? -1.0f : 1.0f; }

}  // namespace tb::input
