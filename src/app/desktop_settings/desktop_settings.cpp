// SPDX-License-Identifier: MIT
#include "app/desktop_settings/desktop_settings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/runtime/setting_range.h"

namespace tb::desktop_settings {
namespace {

using settings::Range;
using settings::ReadIn;

// Turns stored numbers and command-line choices into settings that are in range, and converts
// volume and sensitivity into the units the mixer and the tilt device take. Read fetches each key
// with its range and default; Resolve lays the overrides on top and ends in Clamped. The ranges
// here serve reading, clamping and conversion alike, so a limit changed here changes in all three.
constexpr Range kWindowRange{kMinWindowSize, kMaxWindowSize};
constexpr Range kVolumeRange{0, 100};
constexpr Range kSensitivityRange{kMinSensitivity, kMaxSensitivity};
constexpr Range kSwitchRange{0, 1};

}  // namespace

DesktopSettings Read(PrefsStore& store) {
  const DesktopSettings defaults;
  DesktopSettings s;
  s.windowWidth = ReadIn(store, kWindowWidthKey, kWindowRange, defaults.windowWidth);
  s.windowHeight = ReadIn(store, kWindowHeightKey, kWindowRange, defaults.windowHeight);
  // The store holds ints, so a switch goes in as a 0 or 1 default and comes back through the
  // comparison with 0.
  s.fullscreen = ReadIn(store, kFullscreenKey, kSwitchRange, defaults.fullscreen ? 1 : 0) != 0;
  s.masterVolume = ReadIn(store, kMasterVolumeKey, kVolumeRange, defaults.masterVolume);
  s.mouseSensitivity = ReadIn(store, kMouseSensitivityKey, kSensitivityRange, defaults.mouseSensitivity);
  s.invertTilt = ReadIn(store, kInvertTiltKey, kSwitchRange, defaults.invertTilt ? 1 : 0) != 0;
  return s;
}

DesktopSettings Resolve(const DesktopSettings& stored, const DesktopSettingsOverrides& overrides) {
  DesktopSettings s = stored;
  // Each test asks whether the option was given, not what it holds, so an explicit false or 0
  // still replaces the stored value.
  if (overrides.windowWidth) s.windowWidth = *overrides.windowWidth;
  if (overrides.windowHeight) s.windowHeight = *overrides.windowHeight;
  if (overrides.fullscreen) s.fullscreen = *overrides.fullscreen;
  if (overrides.masterVolume) s.masterVolume = *overrides.masterVolume;
  if (overrides.mouseSensitivity) s.mouseSensitivity = *overrides.mouseSensitivity;
  if (overrides.invertTilt) s.invertTilt = *overrides.invertTilt;
  // Clamping comes last so that it covers overrides as well: a width of 50 becomes 200.
  return Clamped(s);
}

DesktopSettings Clamped(DesktopSettings s) {
  s.windowWidth = kWindowRange.Clamp(s.windowWidth);
  s.windowHeight = kWindowRange.Clamp(s.windowHeight);
  s.masterVolume = kVolumeRange.Clamp(s.masterVolume);
  s.mouseSensitivity = kSensitivityRange.Clamp(s.mouseSensitivity);
  return s;
}

float VolumeToDecibels(int percent) {
  const int clamped = kVolumeRange.Clamp(percent);
  // The logarithm of 0 is minus infinity, so silence has to be returned before the formula.
  if (clamped == 0) return AudioMixer::kSilentDecibels;
  // 1% would land exactly on the mixer's silence: keep every volume above 0 audible.
  return std::max(40.0f * std::log10(static_cast<float>(clamped) / 100.0f), AudioMixer::kSilentDecibels + 1.0f);
}

// For example 250 gives 2.5, while 5 is first raised to 10 and gives 0.1.
float SensitivityToFactor(int percent) { return static_cast<float>(kSensitivityRange.Clamp(percent)) / 100.0f; }

}  // namespace tb::desktop_settings
