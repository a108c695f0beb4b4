// SPDX-License-Identifier: MIT
#include "platform/input/tilt_comfort.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input_device.h"

namespace tb::input {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// The curve over the share of a full tilt: softer near level, the same at a full tilt, and on
// beyond it with the slope it arrived with (no step, no kink).
float Expo(float share) { return share < 1.0f ? 0.5f * share + 0.5f * share * share * share : 2.0f * share - 1.0f; }

Vec3 Normalised(Vec3 v) {
  const float length = v.Length();
  return length > 1e-6f ? v * (1.0f / length) : Vec3{0.0f, 0.0f, -1.0f};
}

}  // namespace

bool ComfortSettings::IsIdentity() const {
  return !calibrated && deadZone <= 0.0f && curve == TiltCurve::Linear && sensitivityX == 1.0f &&
         sensitivityY == 1.0f && !invertX && !invertY;
}

TiltNeutral NeutralOf(Vec3 reading) {
  const Vec3 n = Normalised(reading);
  return {std::atan2(-n.y, -n.z) / kDegToRad, std::asin(std::clamp(n.x, -1.0f, 1.0f)) / kDegToRad};
}

Vec3 ReadingOf(TiltNeutral neutral) {
  const float p = neutral.pitch * kDegToRad;
  const float r = neutral.roll * kDegToRad;
  return {std::sin(r), -std::sin(p) * std::cos(r), -std::cos(p) * std::cos(r)};
}

float ShapeDeviation(float deviation, const ComfortSettings& settings, bool sideways) {
  float sign = deviation < 0.0f ? -1.0f : 1.0f;
  if (sideways ? settings.invertX : settings.invertY) sign = -sign;
  float magnitude = std::fabs(deviation);
  const float zone = std::clamp(settings.deadZone, 0.0f, kMaxDeadZone);
  if (zone > 0.0f) {
    if (magnitude <= zone) return 0.0f;
    // Rescaled so that a full tilt still reads as one: the zone takes nothing from the top.
    magnitude = (magnitude - zone) * kFullTilt / (kFullTilt - zone);
  }
  if (settings.curve == TiltCurve::Expo) magnitude = Expo(magnitude / kFullTilt) * kFullTilt;
  magnitude *= sideways ? settings.sensitivityX : settings.sensitivityY;
  return sign * magnitude;
}

void TiltComfort::SetSettings(const ComfortSettings& settings) {
  settings_ = settings;
  identity_ = settings.IsIdentity();
  std::fill(std::begin(turn_), std::end(turn_), 0.0f);
  turn_[0] = turn_[4] = turn_[8] = 1.0f;
  if (!settings.calibrated) return;
  // The shortest turn from the calibrated pose onto the standard one (Rodrigues' formula).
  const Vec3 from = ReadingOf(settings.neutral);
  const Vec3 to = Normalised(kRestAcceleration);
  const Vec3 axis = Cross(from, to);
  const float s = axis.Length();
  const float c = std::clamp(Dot(from, to), -1.0f, 1.0f);
  if (s < 1e-7f) return;  // already the standard pose (a pose opposite to it is not a way to hold a phone)
  const Vec3 k = axis * (1.0f / s);
  const float t = 1.0f - c;
  const float m[9] = {c + k.x * k.x * t,       k.x * k.y * t - k.z * s, k.x * k.z * t + k.y * s,
                      k.y * k.x * t + k.z * s, c + k.y * k.y * t,       k.y * k.z * t - k.x * s,
                      k.z * k.x * t - k.y * s, k.z * k.y * t + k.x * s, c + k.z * k.z * t};
  std::copy(std::begin(m), std::end(m), turn_);
}

Vec3 TiltComfort::Shape(Vec3 raw) const {
  if (identity_) return raw;
  Vec3 a = raw;
  if (settings_.calibrated) {
    a = {turn_[0] * raw.x + turn_[1] * raw.y + turn_[2] * raw.z, turn_[3] * raw.x + turn_[4] * raw.y + turn_[5] * raw.z,
         turn_[6] * raw.x + turn_[7] * raw.y + turn_[8] * raw.z};
  }
  ComfortSettings shaping = settings_;
  shaping.calibrated = false;
  if (shaping.IsIdentity()) return a;
  const Vec3 rest = kRestAcceleration;
  return {rest.x + ShapeDeviation(a.x - rest.x, settings_, true),
          rest.y + ShapeDeviation(a.y - rest.y, settings_, false), a.z};
}

Vec3 TiltComfort::Apply(Vec3 raw, float seconds) {
  // In the background nothing the sensor says reaches the game: it holds the last reading.
  if (suspended_) return lastOutput_;
  Vec3 out = Shape(raw);
  if (easeLeft_ > 0.0f) {
    easeLeft_ = std::max(0.0f, easeLeft_ - std::max(seconds, 0.0f));
    const float share = 1.0f - easeLeft_ / kResumeEaseSeconds;
    out = lastOutput_ + (out - lastOutput_) * share;
    if (easeLeft_ > 0.0f) return out;  // the start point stays until the easing ends
  }
  lastOutput_ = out;
  return out;
}

void TiltComfort::Suspend() { suspended_ = true; }

void TiltComfort::Resume() {
  if (!suspended_) return;
  suspended_ = false;
  easeLeft_ = kResumeEaseSeconds;
}

}  // namespace tb::input
