// SPDX-License-Identifier: MIT
#include "platform/runtime/desktop_settings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/core/log.h"
#include "platform/core/prefs.h"

namespace tb::desktop_settings {
namespace {

// Reads the desktop's preferences into settings that are in range, and turns two of the
// percentages into the units the game works in. Read fetches each value through ReadIn, which
// falls back to the default when the key is missing and warns when it has to clamp. Resolve lays
// the given overrides over stored settings and ends in Clamped, so an override obeys the same
// ranges but is clamped without a warning. The store is only read here, so an out-of-range value
// stays in it and warns again at the next Read.
struct Range {
  int low;
  int high;
  // Both ends count as in range. std::clamp is undefined when low is above high, so a new range
  // must list its ends in order.
  int Clamp(int value) const { return std::clamp(value, low, high); }
};

constexpr Range kWindowRange{kMinWindowSize, kMaxWindowSize};
constexpr Range kVolumeRange{0, 100};
constexpr Range kSensitivityRange{kMinSensitivity, kMaxSensitivity};
constexpr Range kSwitchRange{0, 1};

// The stored value of `key` in `range`, or `fallback` when there is none.
int ReadIn(PrefsStore& store, std::string_view key, Range range, int fallback) {
  const std::optional<std::int64_t> stored = store.Find(key);  // all 64 bits: nothing wraps into range
  if (!stored) return fallback;
  // Clamped while still 64 bits wide: a stored volume of 4294967346 (2^32 + 50) becomes 100, where
  // a plain cast to int would typically give 50 and pass unnoticed.
  const int value = static_cast<int>(std::clamp<std::int64_t>(*stored, range.low, range.high));
  if (value != *stored) {
    log::Warning("setting \"" + std::string(key) + "\" is " + std::to_string(*stored) + ", outside " +
                 std::to_string(range.low) + ".." + std::to_string(range.high) + "; using " + std::to_string(value));
  }
  return value;
}

}  // namespace

DesktopSettings Read(PrefsStore& store) {
  const DesktopSettings defaults;
  DesktopSettings s;
  s.windowWidth = ReadIn(store, kWindowWidthKey, kWindowRange, defaults.windowWidth);
  s.windowHeight = ReadIn(store, kWindowHeightKey, kWindowRange, defaults.windowHeight);
  // A switch goes through the same clamping: a stored 7 warns and reads as on, a stored -3 warns
  // and reads as off.
  s.fullscreen = ReadIn(store, kFullscreenKey, kSwitchRange, defaults.fullscreen ? 1 : 0) != 0;
  s.masterVolume = ReadIn(store, kMasterVolumeKey, kVolumeRange, defaults.masterVolume);
  s.mouseSensitivity = ReadIn(store, kMouseSensitivityKey, kSensitivityRange, defaults.mouseSensitivity);
  s.invertTilt = ReadIn(store, kInvertTiltKey, kSwitchRange, defaults.invertTilt ? 1 : 0) != 0;
  return s;
}

DesktopSettings Resolve(const DesktopSettings& stored, const DesktopSettingsOverrides& overrides) {
  DesktopSettings s = stored;
  // Each test asks whether an override was given, not what it holds, so a volume of 0 or a
  // fullscreen of false still replaces the stored value.
  if (overrides.windowWidth) s.windowWidth = *overrides.windowWidth;
  if (overrides.windowHeight) s.windowHeight = *overrides.windowHeight;
  if (overrides.fullscreen) s.fullscreen = *overrides.fullscreen;
  if (overrides.masterVolume) s.masterVolume = *overrides.masterVolume;
  if (overrides.mouseSensitivity) s.mouseSensitivity = *overrides.mouseSensitivity;
  if (overrides.invertTilt) s.invertTilt = *overrides.invertTilt;
  return Clamped(s);
}

DesktopSettings Clamped(DesktopSettings s) {
  s.windowWidth = kWindowRange.Clamp(s.windowWidth);
  s.windowHeight = kWindowRange.Clamp(s.windowHeight);
  s.masterVolume = kVolumeRange.Clamp(s.masterVolume);
  s.mouseSensitivity = kSensitivityRange.Clamp(s.mouseSensitivity);
  return s;
}

// The curve is 40 * log10(percent / 100): 100 gives 0 dB, 50 about -12 dB and 10 gives -40 dB.
float VolumeToDecibels(int percent) {
  const int clamped = kVolumeRange.Clamp(percent);
  // Zero has to leave early, since log10(0) is minus infinity.
  if (clamped == 0) return AudioMixer::kSilentDecibels;
  // 1% would land exactly on the mixer's silence: keep every volume above 0 audible.
  return std::max(40.0f * std::log10(static_cast<float>(clamped) / 100.0f), AudioMixer::kSilentDecibels + 1.0f);
}

float SensitivityToFactor(int percent) { return static_cast<float>(kSensitivityRange.Clamp(percent)) / 100.0f; }

}  // namespace tb::desktop_settings
