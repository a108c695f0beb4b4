// SPDX-License-Identifier: MIT
#include "platform/runtime/play_settings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/core/log.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input_system.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/runtime/setting_range.h"

namespace tb::play_settings {
namespace {

using settings::Range;
using settings::ReadIn;

// Moves the player's settings between the preferences store, the PlaySettings struct and the
// systems that use them. Read gives values in range; a caller then changes a copy, passes it
// through Clamped, lets Store write the differences and Apply put them to work. Store does not
// clamp the plain numbers itself, so skipping Clamped can leave values that the next Read warns
// about. PackNeutral and UnpackNeutral turn the pose into one int and back, and the round trip
// also serves as its range check.
constexpr Range kDeadZoneRange{0, kMaxDeadZone};
constexpr Range kSensitivityRange{kMinSensitivity, kMaxSensitivity};
constexpr Range kSwitchRange{0, 1};
constexpr Range kRumbleRange{0, 100};
constexpr Range kFieldOfViewRange{kMinFieldOfView, kMaxFieldOfView};
constexpr Range kPitchRange{0, 18000};  // hundredths of a degree
constexpr Range kRollRange{-9000, 9000};

// Rounds rather than truncates, so a float just under 3687 does not become 3686.
int Centi(float degrees) { return static_cast<int>(std::lround(degrees * 100.0f)); }

}  // namespace

int PackNeutral(input::TiltNeutral neutral) {
  // Pitch 36.87 and roll -5.25 give 3687 * 100000 + (-525 + 50000) = 368749475. The offset keeps
  // the roll part between 41000 and 59000, so it never borrows from the pitch or carries into it.
  // The largest result, 1800059000, still fits a 32-bit int.
  return kPitchRange.Clamp(Centi(neutral.pitch)) * 100000 + (kRollRange.Clamp(Centi(neutral.roll)) + 50000);
}

input::TiltNeutral UnpackNeutral(int packed) {
  // Both halves are brought into range: a hand-edited value still makes a pose a hand can hold.
  const int pitch = kPitchRange.Clamp(packed / 100000);
  // A packed 0 leaves a roll of -50000 here, which is clamped to -9000, or -90 degrees.
  const int roll = kRollRange.Clamp(packed % 100000 - 50000);
  return {static_cast<float>(pitch) / 100.0f, static_cast<float>(roll) / 100.0f};
}

PlaySettings Read(PrefsStore& store) {
  const PlaySettings d;
  PlaySettings s;
  if (const std::optional<std::int64_t> packed = store.Find(kNeutralKey)) {
    // Beyond an int it is no pose either: the nearest int is unpacked, and the warning below says so.
    s.neutral = UnpackNeutral(static_cast<int>(std::clamp<std::int64_t>(*packed, INT_MIN, INT_MAX)));
    // Packing the pose again shows whether unpacking had to change anything: 0 comes back as
    // 41000, so it warns, while a value in range comes back as itself.
    if (PackNeutral(*s.neutral) != *packed) {
      log::Warning("setting \"" + std::string(kNeutralKey) + "\" is " + std::to_string(*packed) +
                   ", not a pose a hand can hold; using " + std::to_string(PackNeutral(*s.neutral)));
    }
  }
  s.deadZone = ReadIn(store, kDeadZoneKey, kDeadZoneRange, d.deadZone);
  s.expoCurve = ReadIn(store, kCurveKey, kSwitchRange, 0) != 0;
  s.sensitivityX = ReadIn(store, kSensitivityXKey, kSensitivityRange, d.sensitivityX);
  s.sensitivityY = ReadIn(store, kSensitivityYKey, kSensitivityRange, d.sensitivityY);
  s.invertX = ReadIn(store, kInvertXKey, kSwitchRange, 0) != 0;
  s.invertY = ReadIn(store, kInvertYKey, kSwitchRange, 0) != 0;
  s.rumble = ReadIn(store, kRumbleKey, kRumbleRange, d.rumble);
  s.fieldOfView = ReadIn(store, kFieldOfViewKey, kFieldOfViewRange, d.fieldOfView);
  return s;
}

PlaySettings Clamped(PlaySettings s) {
  // The round trip clamps both angles and also rounds them to hundredths, so the pose equals the
  // one a later Read returns and Store's comparison sees no false change.
  if (s.neutral) s.neutral = UnpackNeutral(PackNeutral(*s.neutral));
  s.deadZone = kDeadZoneRange.Clamp(s.deadZone);
  s.sensitivityX = kSensitivityRange.Clamp(s.sensitivityX);
  s.sensitivityY = kSensitivityRange.Clamp(s.sensitivityY);
  s.rumble = kRumbleRange.Clamp(s.rumble);
  s.fieldOfView = kFieldOfViewRange.Clamp(s.fieldOfView);
  return s;
}

void Store(PrefsStore& store, const PlaySettings& s, const PlaySettings* before) {
  const PlaySettings none{};
  // Without a `before`, the empty settings only give the reference something to bind to; `all` is
  // what forces every write.
  const PlaySettings& b = before ? *before : none;
  const bool all = before == nullptr;
  if (all || s.neutral != b.neutral) {
    if (s.neutral) {
      store.SetInt(kNeutralKey, PackNeutral(*s.neutral));
    } else {
      // A missing key is the stored form of "no calibrated pose", so clearing the pose means
      // removing it.
      store.Remove(kNeutralKey);
    }
  }
  // Skipping unchanged values leaves keys the player never touched missing, and those keep
  // following the defaults.
  auto put = [&store, all](std::string_view key, int value, int old) {
    if (all || value != old) store.SetInt(key, value);
  };
  put(kDeadZoneKey, s.deadZone, b.deadZone);
  put(kCurveKey, s.expoCurve ? 1 : 0, b.expoCurve ? 1 : 0);
  put(kSensitivityXKey, s.sensitivityX, b.sensitivityX);
  put(kSensitivityYKey, s.sensitivityY, b.sensitivityY);
  put(kInvertXKey, s.invertX ? 1 : 0, b.invertX ? 1 : 0);
  put(kInvertYKey, s.invertY ? 1 : 0, b.invertY ? 1 : 0);
  put(kRumbleKey, s.rumble, b.rumble);
  put(kFieldOfViewKey, s.fieldOfView, b.fieldOfView);
}

input::ComfortSettings ToComfort(const PlaySettings& s) {
  input::ComfortSettings c;
  c.calibrated = s.neutral.has_value();
  if (s.neutral) c.neutral = *s.neutral;
  // A dead zone is set in degrees of tilt; the device measures deviations in g.
  c.deadZone = s.deadZone > 0 ? std::sin(static_cast<float>(s.deadZone) * 3.14159265f / 180.0f) : 0.0f;
  c.curve = s.expoCurve ? input::TiltCurve::Expo : input::TiltCurve::Linear;
  c.sensitivityX = static_cast<float>(s.sensitivityX) / 100.0f;
  c.sensitivityY = static_cast<float>(s.sensitivityY) / 100.0f;
  c.invertX = s.invertX;
  c.invertY = s.invertY;
  return c;
}

void Apply(const PlaySettings& s) {
  // Without an input system the rumble and the view are still applied.
  if (input::InputSystem* input = input::InputSystem::Current()) input->SetComfort(ToComfort(s));
  haptics::SetIntensity(static_cast<float>(s.rumble) / 100.0f);
  SetPlayerFieldOfView(static_cast<float>(s.fieldOfView));
}

}  // namespace tb::play_settings
