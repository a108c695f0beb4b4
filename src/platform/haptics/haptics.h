// SPDX-License-Identifier: MIT
// Haptics: short rumbles the game asks for (a wall hit, a hard landing, a floor switch, a fall),
// played by one backend: a controller's rumble and a phone's vibrator (SdlRumble), nothing at all
// (the default, headless runs), or a list of what was asked (RecordingRumble, for tests).
//
//   haptics::Rumble(0.6f, 0.12f);    // strength 0..1, seconds
//
// Every pulse is scaled by the player's intensity setting (0 = off). Nothing plays while the game
// is frozen (time scale 0: the pause menu, a cleared stage) or in the background, and a pulse
// still running when the game freezes is stopped (HapticsSystem).
#pragma once

#include <vector>

#include "platform/core/engine.h"

namespace tb::haptics {

class RumbleBackend {
 public:
  virtual ~RumbleBackend() = default;
  // `strength` 0..1 (after the intensity), `seconds` the pulse's length.
  virtual void Rumble(float strength, float seconds) = 0;
  virtual void Stop() = 0;
};

// Not owned; null plays nothing. The newest backend set is the one used.
void SetBackend(RumbleBackend* backend);
RumbleBackend* Backend();

// The player's setting: 0 (off) .. 1 (full). Values outside are clamped.
void SetIntensity(float share);
float Intensity();

// Asks for a pulse; dropped while frozen or in the background, at intensity 0, or below strength 0.
void Rumble(float strength, float seconds);

// Keeps every pulse asked for, in order (strength after the intensity).
class RecordingRumble : public RumbleBackend {
 public:
  struct Pulse {
    float strength = 0.0f;
    float seconds = 0.0f;
  };
  void Rumble(float strength, float seconds) override { pulses.push_back({strength, seconds}); }
  void Stop() override { ++stops; }
  std::vector<Pulse> pulses;
  int stops = 0;
};

// SDL's controller rumble on every open controller, the phone's vibrator where the platform has
// one (Android through SDL's haptic device, the browser through the Vibration API).
class SdlRumble : public RumbleBackend {
 public:
  SdlRumble();
  ~SdlRumble() override;
  SdlRumble(const SdlRumble&) = delete;
  SdlRumble& operator=(const SdlRumble&) = delete;
  void Rumble(float strength, float seconds) override;
  void Stop() override;

 private:
  void* phoneHaptic_ = nullptr;  // SDL_Haptic*
};

// Joins the frame loop: stops a running pulse when the game freezes or goes to the background.
class HapticsSystem : public EngineSystem {
 public:
  // A new run starts in the foreground with nothing playing (an earlier run may have ended in
  // the background).
  HapticsSystem();
  void AfterTicks() override;
  void OnApplicationPause(bool toBackground) override;
};

}  // namespace tb::haptics
