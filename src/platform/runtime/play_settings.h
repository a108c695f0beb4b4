// SPDX-License-Identifier: MIT
// The player's tilt, rumble and view settings, kept as ints in the preferences store, on every
// platform (the desktop's own window and mouse settings are in desktop_settings.h):
//
//   key                  meaning                                              default  range
//   "TiltNeutral"        the calibrated level pose (see below); missing:      -        -
//                        the standard pose, about 37 degrees up
//   "TiltDeadZone"       degrees of tilt that read as none                    0        0..10
//   "TiltCurve"          0 linear, 1 expo (softer near level)                 0        0 / 1
//   "TiltSensitivityX"   percent of the sideways tilt                         100      25..300
//   "TiltSensitivityY"   percent of the lengthwise tilt                       100      25..300
//   "TiltInvertX"        1: sideways tilt reads the other way                 0        0 / 1
//   "TiltInvertY"        1: lengthwise tilt reads the other way               0        0 / 1
//   "Rumble"             percent of full rumble strength; 0 is off            100      0..100
//   "FieldOfView"        degrees of view, top to bottom, on a portrait screen 70       50..90
//
// "TiltNeutral" is one int holding both angles of the pose in hundredths of a degree:
// pitch * 100000 + (roll + 50000), pitch 0..18000 (the top edge raised from lying flat), roll
// -9000..9000 (the right edge lowered); 368750000 is 36.87 degrees up, level sideways.
// Values out of range are read as the nearest one in range with a warning, as the desktop
// settings are.
#pragma once

#include <optional>
#include <string_view>

#include "platform/input/tilt_comfort.h"

namespace tb {

class PrefsStore;

struct PlaySettings {
  std::optional<input::TiltNeutral> neutral{};  // none: the standard neutral
  int deadZone = 0;                             // degrees
  bool expoCurve = false;
  int sensitivityX = 100;  // percent
  int sensitivityY = 100;  // percent
  bool invertX = false;
  bool invertY = false;
  int rumble = 100;      // percent
  int fieldOfView = 70;  // degrees
  bool operator==(const PlaySettings&) const = default;
};

namespace play_settings {

inline constexpr std::string_view kNeutralKey = "TiltNeutral";
inline constexpr std::string_view kDeadZoneKey = "TiltDeadZone";
inline constexpr std::string_view kCurveKey = "TiltCurve";
inline constexpr std::string_view kSensitivityXKey = "TiltSensitivityX";
inline constexpr std::string_view kSensitivityYKey = "TiltSensitivityY";
inline constexpr std::string_view kInvertXKey = "TiltInvertX";
inline constexpr std::string_view kInvertYKey = "TiltInvertY";
inline constexpr std::string_view kRumbleKey = "Rumble";
inline constexpr std::string_view kFieldOfViewKey = "FieldOfView";

inline constexpr int kMaxDeadZone = 10;      // degrees
inline constexpr int kMinSensitivity = 25;   // percent
inline constexpr int kMaxSensitivity = 300;  // percent
inline constexpr int kSensitivityStep = 25;  // percent per button press
inline constexpr int kRumbleStep = 25;       // percent per button press
inline constexpr int kMinFieldOfView = 50;   // degrees
inline constexpr int kMaxFieldOfView = 90;   // degrees
inline constexpr int kFieldOfViewStep = 5;   // degrees per button press

PlaySettings Read(PrefsStore& store);
// Brings every value into its range.
PlaySettings Clamped(PlaySettings settings);
// Writes every setting that differs from `before` (all of them without one).
void Store(PrefsStore& store, const PlaySettings& settings, const PlaySettings* before = nullptr);

int PackNeutral(input::TiltNeutral neutral);
input::TiltNeutral UnpackNeutral(int packed);

// What the input device applies.
input::ComfortSettings ToComfort(const PlaySettings& settings);
// Puts the settings to work: the input device's tilt settings, the rumble intensity, the view.
void Apply(const PlaySettings& settings);

}  // namespace play_settings
}  // namespace tb
