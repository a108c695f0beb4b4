// SPDX-License-Identifier: MIT
// SdlSource: input from SDL on desktops and phones. It owns the SDL event pump: every event is
// turned into input and then handed to the listeners (the renderer's window reacts to window
// events there, application pause reports included; the app watches for SDL_QUIT).
//
// - keyboard: arrows and WASD drive the Horizontal / Vertical axes; I/J/K/L and Q/E tilt the
//   virtual device; Space and Enter press at the pointer; Esc gives Back, R Restart, and the
//   arrows the focus moves too (see Bindings() in input.h for the list);
// - mouse: button 0 is the primary pointer; movement tilts the virtual device while the game runs
//   (time scale above 0) and the window has focus;
// - fingers: the count, and the first finger as the primary pointer;
// - game controllers (hot-plugged): the left stick tilts, the d-pad drives the axes, the right
//   stick moves the pointer (and the mouse cursor with it), button A is the primary pointer's
//   press at the current position, B and Start give Back, Y Restart, the d-pad the focus moves,
//   and a motion sensor tilts where present;
// - a phone's accelerometer (SDL sensor API, or the browser's devicemotion events where SDL has no
//   sensor: platform/input/device_motion.h): replaces the virtual device, converted to g and to
//   the game's signs (SDL reports +9.8 m/s^2 away from the earth on the upward axis; the game
//   reads -1 there).
//
// SDL must be initialised (SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR, or the
// subset the program has) before the source is created.
#pragma once

#include <SDL_events.h>

#include <functional>
#include <vector>

#include "common/vec.h"
#include "platform/input/source.h"
#include "platform/input/virtual_tilt.h"

namespace tb::input {

// SDL's accelerometer (m/s^2, SDL axes) to the game's reading in g.
Vec3 SensorToGame(const float metresPerSecond2[3]);

class SdlSource : public InputSource {
 public:
  SdlSource();
  ~SdlSource() override;
  SdlSource(const SdlSource&) = delete;
  SdlSource& operator=(const SdlSource&) = delete;

  // Called for every event after input has seen it, in registration order. Returns an id.
  using Listener = std::function<void(const SDL_Event&)>;
  int AddEventListener(Listener listener);
  void RemoveEventListener(int id);

  // Pumps every pending event, then reads held keys, sticks and sensors.
  void Poll(InputDevice& device, const InputFrame& frame) override;
  // One event, as Poll does for each (tests push events through here or SDL_PushEvent).
  void HandleEvent(const SDL_Event& event, InputDevice& device);

  bool QuitRequested() const { return quitRequested_; }
  // Mouse tilting can be switched off (for example while a menu wants a free cursor).
  void SetMouseTiltEnabled(bool enabled) { mouseTiltEnabled_ = enabled; }
  VirtualTilt& Tilt() { return tilt_; }
  bool HasPhoneAccelerometer() const { return phoneSensor_ != nullptr; }
  bool HasTiltSensor() const override;
  void Recentre() override { tilt_.Reset(); }
  int ControllerCount() const { return static_cast<int>(controllers_.size()); }

 private:
  struct Controller;
  void OpenController(int deviceIndex);
  void CloseController(int instanceId);
  void ReadHeldKeys(InputDevice& device);
  void GiveKeyCommand(int scancode, InputDevice& device);
  void ReadControllers(InputDevice& device, float seconds);
  void MoveCursor(InputDevice& device, Vec2 stick, float seconds);

  std::vector<std::pair<int, Listener>> listeners_;
  int nextListenerId_ = 1;
  std::vector<Controller*> controllers_;
  void* phoneSensor_ = nullptr;  // SDL_Sensor*
  VirtualTilt tilt_;
  bool mouseTiltEnabled_ = true;
  bool windowFocused_ = true;
  bool quitRequested_ = false;
  long firstFingerId_ = -1;
  int fingerCount_ = 0;
  // Keys held according to events (pushed events do not reach SDL_GetKeyboardState).
  std::vector<bool> keyHeld_;
  bool mouseTiltActive_ = true;  // the game runs (time scale above 0)
  bool skipNextMotion_ = true;   // the next motion is the cursor arriving, not moving
};

}  // namespace tb::input
