// SPDX-License-Identifier: MIT
// The settings a desktop player expects, kept as ints in the preferences store:
//
//   key                 meaning                                          default  range
//   "WindowWidth"       window width in points, while not fullscreen    540      200..16384
//   "WindowHeight"      window height in points                         960      200..16384
//   "Fullscreen"        1: desktop fullscreen                            0        0 / 1
//   "MasterVolume"      percent of full level, on top of music and SE   100      0..100
//   "MouseSensitivity"  percent of the standard mouse tilt              100      10..400
//   "InvertTilt"        1: moving the mouse or stick up tilts back       0        0 / 1
//
// A stored value outside its range (a hand-edited store, a value from another build) is read as
// the nearest value in range, with one warning naming the key; nothing is rewritten until the
// player changes that setting. Command-line options override any of them for one run.
#pragma once

#include <optional>
#include <string_view>

namespace tb {

class PrefsStore;

struct DesktopSettings {
  int windowWidth = 540;   // points
  int windowHeight = 960;  // points
  bool fullscreen = false;
  int masterVolume = 100;      // percent, 0..100
  int mouseSensitivity = 100;  // percent of the standard mouse tilt
  bool invertTilt = false;

  bool operator==(const DesktopSettings&) const = default;
};

// One run's command-line choices; what is unset comes from the store.
struct DesktopSettingsOverrides {
  std::optional<int> windowWidth{};
  std::optional<int> windowHeight{};
  std::optional<bool> fullscreen{};
  std::optional<int> masterVolume{};
  std::optional<int> mouseSensitivity{};
  std::optional<bool> invertTilt{};
};

namespace desktop_settings {

inline constexpr std::string_view kWindowWidthKey = "WindowWidth";
inline constexpr std::string_view kWindowHeightKey = "WindowHeight";
inline constexpr std::string_view kFullscreenKey = "Fullscreen";
inline constexpr std::string_view kMasterVolumeKey = "MasterVolume";
inline constexpr std::string_view kMouseSensitivityKey = "MouseSensitivity";
inline constexpr std::string_view kInvertTiltKey = "InvertTilt";

inline constexpr int kMinWindowSize = 200;    // points: below this no menu fits
inline constexpr int kMaxWindowSize = 16384;  // points
inline constexpr int kMinSensitivity = 10;    // percent
inline constexpr int kMaxSensitivity = 400;   // percent
inline constexpr int kVolumeStep = 10;        // percent per VolumeUp / VolumeDown
inline constexpr int kSensitivityStep = 10;   // percent per SensitivityUp / SensitivityDown

// The stored settings, each missing one at its default and each out-of-range one brought into
// range with a warning.
DesktopSettings Read(PrefsStore& store);
// The stored settings with a run's overrides on top (overrides are brought into range too).
DesktopSettings Resolve(const DesktopSettings& stored, const DesktopSettingsOverrides& overrides);
// Brings every value into its range (the warnings are the caller's business).
DesktopSettings Clamped(DesktopSettings settings);

// The mixer's master level for a volume in percent: 0 is silence (-80 dB), 100 is 0 dB, and the
// steps between follow loudness rather than amplitude (gain = (percent / 100)^2, so 50% is
// about -12 dB), which makes each step of the slider sound about as big as the last. 1%, which
// that curve would put on the mixer's silence, is kept at -79 dB: only 0 is silent.
float VolumeToDecibels(int percent);
// The factor on the standard mouse tilt for a sensitivity in percent.
float SensitivityToFactor(int percent);

}  // namespace desktop_settings
}  // namespace tb
