// SPDX-License-Identifier: MIT
#include "app/desktop_settings/desktop_settings_buttons.h"

#include <string>

#include "app/desktop_settings/desktop_settings_controller.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/runtime/setting_labels.h"
#include "platform/ui/text.h"

namespace tb {
namespace {

using namespace desktop_settings;

using settings::OnOff;
using settings::Percent;
using settings::Show;

}  // namespace

// Publishes the label fields and button operations by name, and carries out each press as a small
// change on a settings controller. Every operation hands its change to Apply, which picks the
// running controller or builds a short-lived one over the store, makes the change and then
// refreshes the labels through ShowValues. The operations themselves hold no state: the current
// value is read from the controller at each press.
void DesktopSettingsButtons::Describe(TypeBuilder<DesktopSettingsButtons>& t) {
  t.Field("volumeText", &DesktopSettingsButtons::volumeText, "label showing the master volume (\"80%\")");
  t.Field("sensitivityText", &DesktopSettingsButtons::sensitivityText, "label showing the mouse sensitivity");
  t.Field("invertTiltText", &DesktopSettingsButtons::invertTiltText, "label showing inverted tilt (\"On\"/\"Off\")");
  t.Field("fullscreenText", &DesktopSettingsButtons::fullscreenText, "label showing fullscreen (\"On\"/\"Off\")");
  t.Operation("ToggleFullscreen", &DesktopSettingsButtons::ToggleFullscreen);
  t.Operation("VolumeUp", &DesktopSettingsButtons::VolumeUp);
  t.Operation("VolumeDown", &DesktopSettingsButtons::VolumeDown);
  t.Operation("SensitivityUp", &DesktopSettingsButtons::SensitivityUp);
  t.Operation("SensitivityDown", &DesktopSettingsButtons::SensitivityDown);
  t.Operation("ToggleInvertTilt", &DesktopSettingsButtons::ToggleInvertTilt);
}

// Change is a callable that takes the controller by reference. It runs before ShowValues, so the
// labels show what the controller settled on after clamping, not what was asked for.
template <typename Change>
void DesktopSettingsButtons::Apply(Change change) {
  // The running controller comes first because it holds this run's command-line values and the
  // attached window and tilt device; the store alone knows none of these.
  if (DesktopSettingsController* running = DesktopSettingsController::Current()) {
    change(*running);
    ShowValues(*running);
    return;
  }
  // No window: a controller over the game's store for this one change.
  PrefsStore* store = prefs::Current();
  if (!store) {
    log::Warning("DesktopSettingsButtons: no preferences store; the setting is not changed");
    return;
  }
  // Constructing it sets the mixer to the stored volume and makes it Current() until the end of
  // this function. It has no window or tilt device, so a change to those settings is only stored.
  DesktopSettingsController headless(*store, Read(*store));
  change(headless);
  ShowValues(headless);
}

void DesktopSettingsButtons::OnCreate() {
  // The change is empty: only the refresh that follows it is wanted here.
  Apply([](DesktopSettingsController&) {});
}

void DesktopSettingsButtons::ToggleFullscreen() {
  // If the window refuses the switch, the controller keeps the actual state, and the label shows
  // that.
  Apply([](DesktopSettingsController& s) { s.SetFullscreen(!s.Settings().fullscreen); });
}

void DesktopSettingsButtons::VolumeUp() {
  // The setter clamps the sum: from 95 the step asks for 105 and gets 100, and the next step down
  // then gives 90, not 95.
  Apply([](DesktopSettingsController& s) { s.SetMasterVolume(s.Settings().masterVolume + kVolumeStep); });
}

void DesktopSettingsButtons::VolumeDown() {
  Apply([](DesktopSettingsController& s) { s.SetMasterVolume(s.Settings().masterVolume - kVolumeStep); });
}

void DesktopSettingsButtons::SensitivityUp() {
  Apply([](DesktopSettingsController& s) { s.SetMouseSensitivity(s.Settings().mouseSensitivity + kSensitivityStep); });
}

void DesktopSettingsButtons::SensitivityDown() {
  // From 15 this asks for 5 and gets 10, the lowest sensitivity; further presses stay there.
  Apply([](DesktopSettingsController& s) { s.SetMouseSensitivity(s.Settings().mouseSensitivity - kSensitivityStep); });
}

void DesktopSettingsButtons::ToggleInvertTilt() {
  Apply([](DesktopSettingsController& s) { s.SetInvertTilt(!s.Settings().invertTilt); });
}

// Reads the controller, not the store, so a value given on the command line for this run is shown
// as well.
void DesktopSettingsButtons::ShowValues(const DesktopSettingsController& settings) {
  const DesktopSettings& s = settings.Settings();
  Show(volumeText, Percent(s.masterVolume));
  Show(sensitivityText, Percent(s.mouseSensitivity));
  Show(invertTiltText, OnOff(s.invertTilt));
  Show(fullscreenText, OnOff(s.fullscreen));
}

TILTBALL_COMPONENT(DesktopSettingsButtons);

}  // namespace tb
