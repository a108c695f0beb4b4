// SPDX-License-Identifier: MIT
// TiltComfort: the player's tilt settings, applied in one place between every source's raw
// accelerometer reading and what the game reads (tb::input::Acceleration()).
//
//   raw reading --(calibrated neutral)--> deviation from level --(invert, dead zone, curve,
//   sensitivity; per axis)--> the reading the steering law and the camera see
//
// A deviation is measured in g from the neutral pose: sideways in x, lengthwise in y. Until the
// player calibrates, the neutral is the standard one (kRestAcceleration, about 37 degrees up), and
// with every setting at its default the raw reading passes through untouched, bit for bit.
// A calibrated neutral is a pose (pitch and roll); readings are turned about the device's axes so
// that this pose reads as the standard neutral, so the steering law keeps its fixed offset and
// simply sees the player's own pose as level.
//
// After the application comes back from the background the first readings are eased in from the
// last one before it left (kResumeEaseSeconds), so a phone put down meanwhile does not kick the ball.
#pragma once

#include <cstdint>

#include "common/vec.h"

namespace tb::input {

enum class TiltCurve : uint8_t { Linear, Expo };

// The pose the player calibrated as level, as two angles in degrees: pitch is how far the top edge
// is raised above lying flat, roll how far the right edge is lowered.
struct TiltNeutral {
  float pitch = 0.0f;
  float roll = 0.0f;
  bool operator==(const TiltNeutral&) const = default;
};

struct ComfortSettings {
  bool calibrated = false;  // false: the standard neutral (kRestAcceleration)
  TiltNeutral neutral{};    // used while calibrated
  float deadZone = 0.0f;    // g of deviation that reads as none (0..kMaxDeadZone)
  TiltCurve curve = TiltCurve::Linear;
  float sensitivityX = 1.0f;  // factor on the sideways deviation
  float sensitivityY = 1.0f;  // factor on the lengthwise deviation
  bool invertX = false;       // sideways tilt reads the other way
  bool invertY = false;       // lengthwise tilt reads the other way
  bool operator==(const ComfortSettings&) const = default;
  // Every stage is the identity: readings pass through untouched.
  bool IsIdentity() const;
};

inline constexpr float kMaxDeadZone = 0.2f;  // g
inline constexpr float kFullTilt = 0.5f;     // g of deviation the curve is shaped over (about 30 degrees)
inline constexpr float kResumeEaseSeconds = 0.5f;

// The pose of a reading (angles as TiltNeutral) and the unit reading of a pose.
TiltNeutral NeutralOf(Vec3 reading);
Vec3 ReadingOf(TiltNeutral neutral);

// One axis' deviation through invert, dead zone, curve and sensitivity (all but the neutral).
float ShapeDeviation(float deviation, const ComfortSettings& settings, bool sideways);

class TiltComfort {
 public:
  void SetSettings(const ComfortSettings& settings);
  const ComfortSettings& Settings() const { return settings_; }

  // The reading the game sees for this frame's raw one; `seconds` is the frame's real length.
  Vec3 Apply(Vec3 raw, float seconds);
  // The application went to the background / came back.
  void Suspend();
  void Resume();

 private:
  Vec3 Shape(Vec3 raw) const;

  ComfortSettings settings_{};
  bool identity_ = true;
  // A rotation taking the calibrated neutral onto the standard one (row-major 3x3).
  float turn_[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  Vec3 lastOutput_{0.0f, -0.6f, -0.8f};
  bool suspended_ = false;
  float easeLeft_ = 0.0f;  // s of easing still to run after a resume
};

}  // namespace tb::input
