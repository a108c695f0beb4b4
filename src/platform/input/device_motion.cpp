// SPDX-License-Identifier: MIT
#include "platform/input/device_motion.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>

#include <cmath>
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

// A device at rest reads 9.8 m/s^2; anything under 1 m/s^2 is no reading at all.
[[maybe_unused]] constexpr double kLeastGravitySquared = 1.0;

#ifdef __EMSCRIPTEN__
EM_BOOL OnDeviceMotion(int, const EmscriptenDeviceMotionEvent* event, void*) {
  // Desktop browsers send events without values (NaN here: Emscripten 3.1 leaves supportedFields
  // unset, so the values themselves tell) or with zeros; only a reading with gravity counts.
  const double x = event->accelerationIncludingGravityX;
  const double y = event->accelerationIncludingGravityY;
  const double z = event->accelerationIncludingGravityZ;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return false;
  if (x * x + y * y + z * z < kLeastGravitySquared) return false;
  MotionState& state = State();
  state.reading[0] = static_cast<float>(x);
  state.reading[1] = static_cast<float>(y);
  state.reading[2] = static_cast<float>(z);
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
