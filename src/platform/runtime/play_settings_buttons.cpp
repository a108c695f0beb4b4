// SPDX-License-Identifier: MIT
#include "platform/runtime/play_settings_buttons.h"
#include "platform/i18n/language.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/runtime/play_settings.h"
#include "platform/runtime/setting_labels.h"
#include "platform/ui/text.h"

namespace tb {
namespace {

using namespace play_settings;

using settings::OnOff;
using settings::Percent;
using settings::Show;

}  // namespace

// Drives the options page for tilt, rumble and view. Each button that alters a setting passes a
// small function to Change, which reads the stored settings, edits a copy, clamps it, stores the
// differences, applies the result and refreshes the labels. The store holds the values, so the
// component keeps no copy of them. Calibration runs apart from this: Calibrate starts a
// measurement, OnTick watches it until it ends, and ClosePage cancels one still under way.
void PlaySettingsButtons::Describe(TypeBuilder<PlaySettingsButtons>& t) {
  t.Field("calibrationText", &PlaySettingsButtons::calibrationText, "label of the calibrate button (its progress)");
  t.Field("deadZoneText", &PlaySettingsButtons::deadZoneText, "label showing the dead zone (\"3°\")");
  t.Field("curveText", &PlaySettingsButtons::curveText, "label showing the response curve (\"Linear\"/\"Expo\")");
  t.Field("sensitivityXText", &PlaySettingsButtons::sensitivityXText, "label showing the sideways sensitivity");
  t.Field("sensitivityYText", &PlaySettingsButtons::sensitivityYText, "label showing the lengthwise sensitivity");
  t.Field("invertXText", &PlaySettingsButtons::invertXText, "label showing inverted sideways tilt");
  t.Field("invertYText", &PlaySettingsButtons::invertYText, "label showing inverted lengthwise tilt");
  t.Field("rumbleText", &PlaySettingsButtons::rumbleText, "label showing the rumble strength (\"Off\" at 0)");
  t.Field("fieldOfViewText", &PlaySettingsButtons::fieldOfViewText, "label showing the field of view (\"70°\")");
  t.Field("page", &PlaySettingsButtons::page, "the page of these rows (OpenPage shows it)");
  t.Field("fromPage", &PlaySettingsButtons::fromPage, "the page it is opened from (hidden while it shows)");
  t.Operation("OpenPage", &PlaySettingsButtons::OpenPage);
  t.Operation("ClosePage", &PlaySettingsButtons::ClosePage);
  t.Operation("Calibrate", &PlaySettingsButtons::Calibrate);
  t.Operation("DeadZoneUp", &PlaySettingsButtons::DeadZoneUp);
  t.Operation("DeadZoneDown", &PlaySettingsButtons::DeadZoneDown);
  t.Operation("ToggleCurve", &PlaySettingsButtons::ToggleCurve);
  t.Operation("SensitivityXUp", &PlaySettingsButtons::SensitivityXUp);
  t.Operation("SensitivityXDown", &PlaySettingsButtons::SensitivityXDown);
  t.Operation("SensitivityYUp", &PlaySettingsButtons::SensitivityYUp);
  t.Operation("SensitivityYDown", &PlaySettingsButtons::SensitivityYDown);
  t.Operation("ToggleInvertX", &PlaySettingsButtons::ToggleInvertX);
  t.Operation("ToggleInvertY", &PlaySettingsButtons::ToggleInvertY);
  t.Operation("RumbleUp", &PlaySettingsButtons::RumbleUp);
  t.Operation("RumbleDown", &PlaySettingsButtons::RumbleDown);
  t.Operation("FieldOfViewUp", &PlaySettingsButtons::FieldOfViewUp);
  t.Operation("FieldOfViewDown", &PlaySettingsButtons::FieldOfViewDown);
}

// Being a template, it takes each button's lambda directly; the lambda may push a value past its
// limit, since clamping follows. Without a store nothing is applied either, so the game and the
// labels do not show a change that could not be kept.
template <typename Changer>
void PlaySettingsButtons::Change(Changer change) {
  PrefsStore* store = prefs::Current();
  if (!store) {
    log::Warning("PlaySettingsButtons: no preferences store; the setting is not changed");
    return;
  }
  // Read afresh at each press, so a change made elsewhere since the last one is kept. This copy
  // also tells Store what to skip.
  const PlaySettings before = Read(*store);
  PlaySettings settings = before;
  change(settings);
  // Must come before Store, Apply and ShowValues, so that all three get the same legal values.
  settings = Clamped(settings);
  Store(*store, settings, &before);
  Apply(settings);
  ShowValues(settings);
}

void PlaySettingsButtons::OnCreate() {
  // Without a store the value labels are left as they are; the calibrate label below needs no
  // store.
  if (PrefsStore* store = prefs::Current()) ShowValues(Read(*store));
  Show(calibrationText, i18n::TrId("Calibrate"));
}

void PlaySettingsButtons::OnTick() {
  // The flag limits the work to a calibration started from this page, and stops the result from
  // being written to the label again on every tick.
  if (!calibrating_) return;
  switch (input::GetCalibrationState()) {
    // Returns instead of breaking, so the flag stays set and the next tick asks again.
    case input::CalibrationState::Measuring: return;
    case input::CalibrationState::Accepted: Show(calibrationText, i18n::TrId("Level set")); break;
    case input::CalibrationState::Refused: Show(calibrationText, i18n::TrId("Moving: retry")); break;
    case input::CalibrationState::Idle: Show(calibrationText, i18n::TrId("Calibrate")); break;
  }
  calibrating_ = false;
}

void PlaySettingsButtons::Calibrate() {
  input::StartCalibration();
  // Lets OnTick follow the measurement; without it the label would stay at "Hold still…".
  calibrating_ = true;
  Show(calibrationText, i18n::TrId("Hold still…"));
}

void PlaySettingsButtons::DeadZoneUp() {
  // At the limit a press changes nothing: 10 becomes 11, is clamped back to 10, equals the value
  // before and is not written.
  Change([](PlaySettings& s) { ++s.deadZone; });
}
void PlaySettingsButtons::DeadZoneDown() {
  // Going below zero is fine here: 0 becomes -1 and Change brings it back to 0.
  Change([](PlaySettings& s) { --s.deadZone; });
}
void PlaySettingsButtons::ToggleCurve() {
  Change([](PlaySettings& s) { s.expoCurve = !s.expoCurve; });
}
void PlaySettingsButtons::SensitivityXUp() {
  // Steps are added to whatever is stored, not snapped to multiples of 25: 290 goes to 315, is
  // clamped to 300, and the next step down gives 275.
  Change([](PlaySettings& s) { s.sensitivityX += kSensitivityStep; });
}
void PlaySettingsButtons::SensitivityXDown() {
  Change([](PlaySettings& s) { s.sensitivityX -= kSensitivityStep; });
}
void PlaySettingsButtons::SensitivityYUp() {
  Change([](PlaySettings& s) { s.sensitivityY += kSensitivityStep; });
}
void PlaySettingsButtons::SensitivityYDown() {
  Change([](PlaySettings& s) { s.sensitivityY -= kSensitivityStep; });
}
void PlaySettingsButtons::ToggleInvertX() {
  Change([](PlaySettings& s) { s.invertX = !s.invertX; });
}
void PlaySettingsButtons::ToggleInvertY() {
  Change([](PlaySettings& s) { s.invertY = !s.invertY; });
}
void PlaySettingsButtons::RumbleUp() {
  Change([](PlaySettings& s) { s.rumble += kRumbleStep; });
}
void PlaySettingsButtons::RumbleDown() {
  // Four presses take full strength to off: 100, 75, 50, 25, 0.
  Change([](PlaySettings& s) { s.rumble -= kRumbleStep; });
}
void PlaySettingsButtons::FieldOfViewUp() {
  // From the default 70 it takes four presses to reach 90; a fifth gives 95, which is clamped
  // back.
  Change([](PlaySettings& s) { s.fieldOfView += kFieldOfViewStep; });
}
void PlaySettingsButtons::FieldOfViewDown() {
  Change([](PlaySettings& s) { s.fieldOfView -= kFieldOfViewStep; });
}

void PlaySettingsButtons::OpenPage() {
  // The old page is hidden before the new one shows, so the two are never active together. Either
  // may be left unset.
  if (fromPage) fromPage->SetActive(false);
  if (page) page->SetActive(true);
}

void PlaySettingsButtons::ClosePage() {
  // A calibration left running would take whatever pose the device passes through next.
  if (calibrating_ && input::GetCalibrationState() == input::CalibrationState::Measuring) input::CancelCalibration();
  // Cleared even when the measurement has already ended, so a result not yet shown cannot replace
  // the label reset on the next line.
  calibrating_ = false;
  Show(calibrationText, i18n::TrId("Calibrate"));
  if (page) page->SetActive(false);
  if (fromPage) fromPage->SetActive(true);
}

// Leaves the calibrate label alone, so changing another row during a measurement does not wipe its
// progress text.
void PlaySettingsButtons::ShowValues(const PlaySettings& s) {
  Show(deadZoneText, std::to_string(s.deadZone) + "°");
  Show(curveText, s.expoCurve ? i18n::TrId("Expo") : i18n::TrId("Linear"));
  Show(sensitivityXText, Percent(s.sensitivityX));
  Show(sensitivityYText, Percent(s.sensitivityY));
  Show(invertXText, OnOff(s.invertX));
  Show(invertYText, OnOff(s.invertY));
  // Zero is spelled out as "Off" because it turns the rumble off altogether.
  Show(rumbleText, s.rumble == 0 ? std::string(i18n::TrId("Off")) : Percent(s.rumble));
  Show(fieldOfViewText, std::to_string(s.fieldOfView) + "°");
}

TILTBALL_COMPONENT(PlaySettingsButtons);

}  // namespace tb
