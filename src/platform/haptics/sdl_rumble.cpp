// SPDX-License-Identifier: MIT
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/haptics/haptics.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>
#endif

namespace tb::haptics {
namespace {

constexpr Uint32 Milliseconds(float seconds) { return static_cast<Uint32>(std::max(seconds, 0.0f) * 1000.0f + 0.5f); }

}  // namespace

SdlRumble::SdlRumble() {
#if defined(__ANDROID__)
  // The phone's vibrator is SDL's first haptic device that is not a controller.
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
      SDL_Haptic* haptic = SDL_HapticOpen(i);
      if (!haptic) continue;
      if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
        phoneHaptic_ = haptic;
        break;
      }
      SDL_HapticClose(haptic);
    }
  }
#endif
}

SdlRumble::~SdlRumble() {
  if (phoneHaptic_) SDL_HapticClose(static_cast<SDL_Haptic*>(phoneHaptic_));
}

void SdlRumble::Rumble(float strength, float seconds) {
  strength = std::clamp(strength, 0.0f, 1.0f);
  const Uint32 ms = Milliseconds(seconds);
  // Low-frequency motor carries the weight of an impact, the high one its edge.
  const auto low = static_cast<Uint16>(strength * 0xFFFF);
  const auto high = static_cast<Uint16>(strength * strength * 0xFFFF);
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      // Only controllers the input source has opened already (no new reference taken).
      if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i))) {
        SDL_GameControllerRumble(pad, low, high, ms);
      }
    }
  }
  if (phoneHaptic_) SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(phoneHaptic_), strength, ms);
#if defined(__EMSCRIPTEN__)
  // A phone's vibrator has one strength: a weaker pulse is a shorter one.
  if (strength >= 0.05f) emscripten_vibrate(static_cast<int>(std::max<Uint32>(10, static_cast<Uint32>(ms * strength))));
#endif
}

void SdlRumble::Stop() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i))) {
        SDL_GameControllerRumble(pad, 0, 0, 0);
      }
    }
  }
  if (phoneHaptic_) SDL_HapticRumbleStop(static_cast<SDL_Haptic*>(phoneHaptic_));
#if defined(__EMSCRIPTEN__)
  emscripten_vibrate(0);
#endif
}

}  // namespace tb::haptics
