// SPDX-License-Identifier: MIT
#include "platform/input/input.h"

// TARGET_OS_IPHONE below is defined only by Apple's TargetConditionals.h.
#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include <array>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/input/input_device.h"
#include "platform/input/input_system.h"

namespace tb::input {
namespace {

// Forwards the game's input queries to the device of the current InputSystem, which is looked up
// anew on each call, so a change of system takes effect at once. With no system, a static device
// that nothing ever writes to answers instead, giving the rest pose and no presses. The
// calibration functions go to the system itself and do nothing, or report Idle, when there is
// none. The platform identifier and the list of bindings are fixed at compile time and need no
// system.
const InputDevice& Device() {
  static const InputDevice rest;
  const InputSystem* system = InputSystem::Current();
  return system ? system->Device() : rest;
}

// Remembers each reported name for the life of the process, so a misspelt axis queried every frame
// logs one line instead of flooding the log.
void WarnUnknownAxis(std::string_view name) {
  static std::vector<std::string> warned;
  for (const auto& known : warned) {
    if (known == name) return;
  }
  warned.emplace_back(name);
  log::Warning("input: no axis named \"" + std::string(name) + "\" (the axes are \"Horizontal\" and \"Vertical\")");
}

// The array's length is deduced from the entries, so a binding can be added without touching a
// count. It is shown to players, so it has to follow what the input sources really do.
constexpr std::array kBindings = {
    Binding{"Arrow keys / W A S D", "push the ball (the Horizontal and Vertical axes)"},
    Binding{"J / L or Q / E", "tilt left / right: steer sideways and turn the camera"},
    Binding{"I / K", "tilt forward / back: roll the ball ahead or back"},
    Binding{"Mouse movement (while playing)", "tilt in the direction the mouse moves"},
    Binding{"Left mouse button / touch", "press buttons, start the stage"},
    Binding{"Space / Enter", "press at the mouse position (the focused button), start the stage"},
    Binding{"Arrow keys / controller d-pad, on a menu", "move the focus between the screen's buttons"},
    Binding{"Esc / controller B or Start", "pause and resume the stage; back from a menu panel"},
    Binding{"R / controller Y", "restart the stage (while playing or paused)"},
    Binding{"Controller left stick", "tilt"},
    Binding{"Controller d-pad", "push the ball (like the arrow keys)"},
    Binding{"Controller right stick", "move the mouse pointer"},
    Binding{"Controller A button", "press at the mouse position (the focused button), start the stage"},
    Binding{"Controller motion sensor", "tilt by tilting the controller"},
    Binding{"Phone: tilting the phone",
            "tilt (level: the pose set by Calibrate, else the top edge about 37 degrees up)"},
};

}  // namespace

Vec3 Acceleration() { return Device().Acceleration(); }

// Names match exactly, case included: "horizontal" warns once and reads 0.
float GetAxis(std::string_view axisName) {
  if (axisName == "Horizontal") return Device().AxisValue(Axis::Horizontal);
  if (axisName == "Vertical") return Device().AxisValue(Axis::Vertical);
  WarnUnknownAxis(axisName);
  return 0.0f;
}

void StartCalibration() {
  if (InputSystem* system = InputSystem::Current()) system->StartCalibration();
}

void CancelCalibration() {
  if (InputSystem* system = InputSystem::Current()) system->CancelCalibration();
}

// Translates the calibration's own status into the public enum, which keeps game code independent
// of TiltCalibration. The switch has no default, so compilers that check enum switches can point
// out a status added later; the return after it covers values outside the enumerators.
CalibrationState GetCalibrationState() {
  const InputSystem* system = InputSystem::Current();
  if (!system) return CalibrationState::Idle;
  switch (system->CalibrationState()) {
    case TiltCalibration::Status::Idle: return CalibrationState::Idle;
    case TiltCalibration::Status::Measuring: return CalibrationState::Measuring;
    case TiltCalibration::Status::Accepted: return CalibrationState::Accepted;
    case TiltCalibration::Status::Refused: return CalibrationState::Refused;
  }
  return CalibrationState::Idle;
}

// False without a system, and also for a system that has no source.
bool HasTiltSensor() {
  const InputSystem* system = InputSystem::Current();
  return system && system->HasTiltSensor();
}

int TouchCount() { return Device().TouchCount(); }
// Any index is accepted: the device answers false outside 0 to 2.
bool GetMouseButton(int button) { return Device().Button(button); }
bool GetMouseButtonDown(int button) { return Device().ButtonDown(button); }
bool GetMouseButtonUp(int button) { return Device().ButtonUp(button); }
Vec2 MousePosition() { return Device().PointerPosition(); }
bool GetCommandDown(Command command) { return Device().CommandDown(command); }

// Decided by the build target, not at run time. TARGET_OS_IPHONE is tested by value because
// Apple's header defines it as 0 on macOS; every target that is neither Android nor iOS counts as
// desktop.
int PlatformId() {
#if defined(__ANDROID__)
  return kPlatformAndroid;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
  return kPlatformIos;
#else
  return kPlatformDesktop;
#endif
}

// The span points at a constant with static storage, so callers may keep it.
std::span<const Binding> Bindings() { return kBindings; }

}  // namespace tb::input
