// SPDX-License-Identifier: MIT
#include "platform/input/sdl_source.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/input/device_motion.h"
#include "platform/input/input_device.h"
#include "platform/input/screen.h"

namespace tb::input {

// Feeds SDL input to the InputDevice. Poll first drains the event queue through HandleEvent, which
// sends presses, moves and commands at once and records held keys and fingers. It then samples
// that record and the open controllers, and last sets the acceleration from one source: the opened
// sensor, else the page's motion events, else tilt_, which combines mouse, keys, sticks and pad
// motion. Events must come before sampling, as ReadHeldKeys reads what they recorded. controllers_
// owns the open pads, which the added and removed events change and the destructor frees.
struct SdlSource::Controller {
  SDL_GameController* pad = nullptr;
  SDL_JoystickID id = -1;
  bool hasAccel = false;
};

Vec3 SensorToGame(const float metresPerSecond2[3]) {
  // SDL: +9.8 m/s^2 on the axis pointing away from the earth (y when upright, portrait axes).
  // The game: -1 on that axis, and x grows as the right edge goes down, so every axis flips.
  constexpr float kG = SDL_STANDARD_GRAVITY;
  // A device held upright and still reads about (0, 9.8, 0) from SDL and becomes (0, -1, 0) in g.
  return {-metresPerSecond2[0] / kG, -metresPerSecond2[1] / kG, -metresPerSecond2[2] / kG};
}

// Subsystems that SDL has not started are skipped, so the caller has to initialise them before
// creating this object for sensors and already connected pads to be found.
SdlSource::SdlSource() : keyHeld_(SDL_NUM_SCANCODES, false) {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_IsGameController(i)) OpenController(i);
    }
  }
  if (SDL_WasInit(SDL_INIT_SENSOR)) {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
      if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
        // Keeps the first accelerometer that opens. If opening one fails, the loop goes on to the
        // next.
        phoneSensor_ = SDL_SensorOpen(i);
        if (phoneSensor_) break;
      }
    }
  }
  // Where SDL has no sensor (the browser), the page's motion events stand in for one.
  if (!phoneSensor_) ListenForDeviceMotion();
  // Takes the size of a window that already has focus. With none, the stored size stays until a
  // window event brings one.
  if (SDL_Window* window = SDL_GetKeyboardFocus()) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    screen::SetSize(w, h);
  }
}

// Makes SDL close calls, so this object has to be destroyed before SDL_Quit.
SdlSource::~SdlSource() {
  for (Controller* controller : controllers_) {
    SDL_GameControllerClose(controller->pad);
    delete controller;
  }
  if (phoneSensor_) SDL_SensorClose(static_cast<SDL_Sensor*>(phoneSensor_));
}

// The answer can change while running, as pads come and go or the page starts to report motion.
// The values read into motion are not used here.
bool SdlSource::HasTiltSensor() const {
  if (phoneSensor_) return true;
  float motion[3];
  if (ReadDeviceMotion(motion)) return true;  // the browser's, once it has reported
  return std::any_of(controllers_.begin(), controllers_.end(), [](const Controller* c) { return c->hasAccel; });
}

int SdlSource::AddEventListener(Listener listener) {
  // The counter only goes up, so removing a listener does not free its id for a later one.
  const int id = nextListenerId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void SdlSource::RemoveEventListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

// Takes SDL's device index, which can shift as devices come and go. The instance id looked up from
// it stays with the connection, so that is what gets stored and compared.
void SdlSource::OpenController(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (const Controller* controller : controllers_) {
    if (controller->id == id) return;  // opened at start and announced again by its added event
  }
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    log::Warning(std::string("input: cannot open game controller: ") + SDL_GetError());
    return;
  }
  auto* controller = new Controller{pad, id, false};
  // SDL delivers a pad's sensor data only after the sensor is enabled, so hasAccel needs both the
  // sensor and a successful enable call.
  if (SDL_GameControllerHasSensor(pad, SDL_SENSOR_ACCEL) &&
      SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_ACCEL, SDL_TRUE) == 0) {
    controller->hasAccel = true;
  }
  controllers_.push_back(controller);
}

void SdlSource::CloseController(int instanceId) {
  // An id that was not opened here matches nothing and is ignored. Erasing invalidates the
  // iterator, so the loop returns straight away.
  for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
    if ((*it)->id == instanceId) {
      SDL_GameControllerClose((*it)->pad);
      delete *it;
      controllers_.erase(it);
      return;
    }
  }
}

void SdlSource::HandleEvent(const SDL_Event& event, InputDevice& device) {
  switch (event.type) {
    case SDL_QUIT: quitRequested_ = true; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Scancode code = event.key.keysym.scancode;
      // The scancode indexes keyHeld_, so values outside the table are dropped first.
      if (code < 0 || code >= SDL_NUM_SCANCODES) break;
      const bool down = event.type == SDL_KEYDOWN;
      // Space and Enter press where the pointer is, as a controller's A does: a keyboard-only
      // player starts a stage with them and closes the how-to-play page.
      const bool pressKey = code == SDL_SCANCODE_SPACE || code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
      // SDL repeats key-down events while a key is held. Comparing with the stored state lets only
      // the first one press, and only a key known to be held release.
      if (pressKey && down != keyHeld_[code]) {
        down ? device.PointerDown(device.PointerPosition()) : device.PointerUp(device.PointerPosition());
      }
      // Commands are also given once per press, not per repeat. keyHeld_ is updated after both
      // tests because they need the earlier state.
      if (down && !keyHeld_[code]) GiveKeyCommand(code, device);
      keyHeld_[code] = down;
      break;
    }
    case SDL_MOUSEMOTION:
      // SDL also makes mouse events from touches. Taking those too would handle each finger twice.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers are handled as fingers
      // While a finger drives the pointer, the mouse may not pull it away.
      if (firstFingerId_ < 0)
        device.PointerMove({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
      // The first motion after the cursor comes into the window, or after focus returns, measures
      // from wherever SDL last saw the cursor (at start-up a made-up spot): a jump, not a move.
      if (mouseTiltEnabled_ && windowFocused_ && mouseTiltActive_ && !skipNextMotion_) {
        tilt_.AddMouseMotion({static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)});
      }
      // The skip covers a single motion event, and the one after it counts as tilt again.
      skipNextMotion_ = false;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      const Vec2 position{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
      if (event.button.button == SDL_BUTTON_LEFT) {
        down ? device.PointerDown(position) : device.PointerUp(position);
      } else if (event.button.button == SDL_BUTTON_RIGHT) {
        device.SetButton(1, down);
      } else if (event.button.button == SDL_BUTTON_MIDDLE) {
        device.SetButton(2, down);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Finger positions come as fractions of the window, so 0.5 on a 1080-wide screen becomes
      // pixel 540.
      const Vec2 position{event.tfinger.x * static_cast<float>(screen::Width()),
                          event.tfinger.y * static_cast<float>(screen::Height())};
      const long finger = static_cast<long>(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) {
        ++fingerCount_;
        // The first finger down owns the pointer until it lifts. Further fingers change only the
        // count, and one still down does not take over afterwards: the next new touch does.
        if (firstFingerId_ < 0) {
          firstFingerId_ = finger;
          device.PointerDown(position);
        }
      } else if (event.type == SDL_FINGERUP) {
        // Held at 0 or above, in case a finger lifts whose touch-down was not seen.
        fingerCount_ = std::max(0, fingerCount_ - 1);
        if (finger == firstFingerId_) {
          firstFingerId_ = -1;
          device.PointerUp(position);
        }
      } else if (finger == firstFingerId_) {
        device.PointerMove(position);
      }
      break;
    }
    // The field means different things in the two events: a device index when added, an instance
    // id when removed.
    case SDL_CONTROLLERDEVICEADDED: OpenController(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: CloseController(event.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
        // A presses wherever the pointer is, which MoveCursor steers with the right stick.
        const Vec2 at = device.PointerPosition();
        event.type == SDL_CONTROLLERBUTTONDOWN ? device.PointerDown(at) : device.PointerUp(at);
      } else if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        // The D-pad gives one focus command per press here, while ReadHeldKeys also reads it as an
        // axis for as long as it is held.
        switch (event.cbutton.button) {
          case SDL_CONTROLLER_BUTTON_B:
          case SDL_CONTROLLER_BUTTON_START: device.GiveCommand(Command::Back); break;
          case SDL_CONTROLLER_BUTTON_Y: device.GiveCommand(Command::Restart); break;
          case SDL_CONTROLLER_BUTTON_DPAD_UP: device.GiveCommand(Command::FocusUp); break;
          case SDL_CONTROLLER_BUTTON_DPAD_DOWN: device.GiveCommand(Command::FocusDown); break;
          case SDL_CONTROLLER_BUTTON_DPAD_LEFT: device.GiveCommand(Command::FocusLeft); break;
          case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: device.GiveCommand(Command::FocusRight); break;
          default: break;
        }
      }
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: screen::SetSize(event.window.data1, event.window.data2); break;
        case SDL_WINDOWEVENT_SHOWN:
          // The lookup gives null when no window has that id any more, and the size then stays as
          // it is.
          if (SDL_Window* window = SDL_GetWindowFromID(event.window.windowID)) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            screen::SetSize(w, h);
          }
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          windowFocused_ = true;
          skipNextMotion_ = true;
          break;
        case SDL_WINDOWEVENT_ENTER: skipNextMotion_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Nothing stays pressed or tilted while the player is elsewhere.
          windowFocused_ = false;
          // With the table cleared, a key-up that arrives later finds its key already up and sends
          // no second release.
          std::fill(keyHeld_.begin(), keyHeld_.end(), false);
          tilt_.Reset();
          device.PointerUp(device.PointerPosition());
          break;
        default: break;
      }
      break;
    default: break;
  }
}

// Called only when a key goes down, not on repeats. The arrow keys also drive the axes through
// ReadHeldKeys.
void SdlSource::GiveKeyCommand(int scancode, InputDevice& device) {
  switch (scancode) {
    case SDL_SCANCODE_ESCAPE: device.GiveCommand(Command::Back); break;
    case SDL_SCANCODE_R: device.GiveCommand(Command::Restart); break;
    case SDL_SCANCODE_UP: device.GiveCommand(Command::FocusUp); break;
    case SDL_SCANCODE_DOWN: device.GiveCommand(Command::FocusDown); break;
    case SDL_SCANCODE_LEFT: device.GiveCommand(Command::FocusLeft); break;
    case SDL_SCANCODE_RIGHT: device.GiveCommand(Command::FocusRight); break;
    default: break;
  }
}

void SdlSource::Poll(InputDevice& device, const InputFrame& frame) {
  // Set before the events are drained, so mouse motion in this poll already obeys it. At time
  // scale 0 the mouse moves the pointer but does not tilt.
  mouseTiltActive_ = frame.timeScale > 0.0f;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    HandleEvent(event, device);
    // Listeners see each event after the device has handled it, including events that HandleEvent
    // ignores.
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i].second(event);
  }
  device.SetTouchCount(fingerCount_);
  ReadHeldKeys(device);
  ReadControllers(device, frame.unscaledSeconds);
  float motion[3] = {};
  if (phoneSensor_) {
    // Once a sensor is open it is the only tilt source. A failed read sets nothing this frame and
    // does not fall back to tilt_.
    float data[3] = {};
    if (SDL_SensorGetData(static_cast<SDL_Sensor*>(phoneSensor_), data, 3) == 0)
      device.SetAcceleration(SensorToGame(data));
  } else if (ReadDeviceMotion(motion)) {
    device.SetAcceleration(SensorToGame(motion));
  } else {
    // Runs on unscaled time, so the tilt keeps moving towards its targets at time scale 0. It
    // comes after ReadHeldKeys and ReadControllers, which set those targets.
    tilt_.Advance(frame.unscaledSeconds);
    device.SetAcceleration(tilt_.Reading());
  }
}

void SdlSource::ReadHeldKeys(InputDevice& device) {
  auto held = [this](SDL_Scancode code) { return keyHeld_[code] ? 1.0f : 0.0f; };
  // Taking the larger of each pair makes Right and D together count once, and opposite keys
  // cancel: Right, D and Left held give 1 - 1 = 0.
  float horizontal = std::max(held(SDL_SCANCODE_RIGHT), held(SDL_SCANCODE_D)) -
                     std::max(held(SDL_SCANCODE_LEFT), held(SDL_SCANCODE_A));
  float vertical =
      std::max(held(SDL_SCANCODE_UP), held(SDL_SCANCODE_W)) - std::max(held(SDL_SCANCODE_DOWN), held(SDL_SCANCODE_S));
  for (const Controller* controller : controllers_) {
    auto button = [controller](SDL_GameControllerButton b) {
      return SDL_GameControllerGetButton(controller->pad, b) ? 1.0f : 0.0f;
    };
    horizontal += button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    vertical += button(SDL_CONTROLLER_BUTTON_DPAD_UP) - button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  }
  // Keys and pads add up, so Right plus one pad's D-pad right makes 2, which is clamped to 1.
  device.SetAxisTarget(Axis::Horizontal, std::clamp(horizontal, -1.0f, 1.0f));
  device.SetAxisTarget(Axis::Vertical, std::clamp(vertical, -1.0f, 1.0f));

  const float sideways =
      std::max({held(SDL_SCANCODE_L), held(SDL_SCANCODE_E)}) - std::max({held(SDL_SCANCODE_J), held(SDL_SCANCODE_Q)});
  const float forward = held(SDL_SCANCODE_I) - held(SDL_SCANCODE_K);
  // Set on every poll, so letting go of the keys brings the target back to zero.
  tilt_.SetKeyTarget({sideways, forward});
}

void SdlSource::ReadControllers(InputDevice& device, float seconds) {
  Vec2 stick{};
  Vec2 cursor{};
  Vec3 motion{};
  bool hasMotion = false;
  for (const Controller* controller : controllers_) {
    // SDL axes run from -32768 to 32767, so a full push left or up comes out slightly beyond -1.
    constexpr float kAxisMax = 32767.0f;
    const Vec2 raw{SDL_GameControllerGetAxis(controller->pad, SDL_CONTROLLER_AXIS_LEFTX) / kAxisMax,
                   SDL_GameControllerGetAxis(controller->pad, SDL_CONTROLLER_AXIS_LEFTY) / kAxisMax};
    // The stick pushed furthest wins, so two plugged-in pads do not fight.
    if (raw.Length() > stick.Length()) stick = raw;
    const Vec2 right{SDL_GameControllerGetAxis(controller->pad, SDL_CONTROLLER_AXIS_RIGHTX) / kAxisMax,
                     SDL_GameControllerGetAxis(controller->pad, SDL_CONTROLLER_AXIS_RIGHTY) / kAxisMax};
    // Chosen separately from the left stick, so the tilt and the cursor may come from different
    // pads.
    if (right.Length() > cursor.Length()) cursor = right;
    // The first pad whose read succeeds supplies the motion. If a read fails, the next pad with an
    // accelerometer gets its turn.
    if (controller->hasAccel && !hasMotion) {
      float data[3] = {};
      if (SDL_GameControllerGetSensorData(controller->pad, SDL_SENSOR_ACCEL, data, 3) == 0) {
        motion = {data[0], data[1], data[2]};
        hasMotion = true;
      }
    }
  }
  // With no pads connected this passes a zero stick and hasMotion false, so an unplugged pad
  // leaves no tilt input behind. The motion is still in SDL's units, not converted by
  // SensorToGame.
  tilt_.SetStick(stick);
  tilt_.SetMotion(motion, hasMotion);
  MoveCursor(device, cursor, seconds);
}

void SdlSource::MoveCursor(InputDevice& device, Vec2 stick, float seconds) {
  // The right stick moves the pointer so that a controller alone can reach the menus' buttons:
  // past a dead zone, faster the further it leans (a full lean crosses a 960-pixel screen in
  // about a second).
  constexpr float kDeadZone = 0.2f;
  constexpr float kFullSpeed = 900.0f;  // pixels per second
  const float lean = stick.Length();
  // This also keeps lean above zero for the division below.
  if (lean <= kDeadZone || seconds <= 0.0f) return;
  // Rescales the range past the dead zone to 0..1. A lean of 0.6 gives 0.4 / 0.8 = 0.5, which is
  // squared below to 0.25, or 225 pixels per second. The cap matters on diagonals, where the
  // length can exceed 1.
  const float share = std::min(1.0f, (lean - kDeadZone) / (1.0f - kDeadZone));
  // Dividing by lean leaves only the stick's direction, so the speed comes from share alone. SDL's
  // stick y grows downwards like window y, so no sign changes.
  const Vec2 step = stick * (kFullSpeed * share * share * seconds / lean);
  const Vec2 from = device.PointerPosition();
  // Stays on the last pixel, 1079 for a width of 1080.
  const Vec2 to{std::clamp(from.x + step.x, 0.0f, static_cast<float>(std::max(0, screen::Width() - 1))),
                std::clamp(from.y + step.y, 0.0f, static_cast<float>(std::max(0, screen::Height() - 1)))};
  device.PointerMove(to);
  // Null when the mouse is over none of the program's windows. The pointer has moved by then, and
  // only the visible cursor stays put.
  if (SDL_Window* window = SDL_GetMouseFocus()) {
    // The cursor follows where the player can see it; its motion event is no mouse tilt.
    skipNextMotion_ = true;
    SDL_WarpMouseInWindow(window, static_cast<int>(to.x), static_cast<int>(to.y));
  }
}

}  // namespace tb::input
