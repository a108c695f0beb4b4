// SPDX-License-Identifier: MIT
// The virtual tilting device of desktop builds: a phone held at the game's neutral pose that
// keys, the mouse, a controller's left stick and a controller's motion sensor tilt.
//
// Tilt is two numbers in -1..1, sideways (right edge down > 0) and forward (top edge down > 0);
// the reading is
//   x = kSidewaysRange * sideways
//   y = -0.6 + kForwardRange * forward
//   z = -sqrt(1 - x^2 - y^2)
// so rest reads (0, -0.6, -0.8), a full right tilt (0.5, -0.6, -0.62), a full forward tilt
// (0, -0.2, -0.98) and a full back tilt (0, -1, 0), the phone held upright.
#pragma once

#include "common/vec.h"

namespace tb::input {

inline constexpr float kSidewaysRange = 0.5f;  // g of x at a full sideways tilt
inline constexpr float kForwardRange = 0.4f;   // g of y at a full forward or back tilt

// Each contribution in -1..1 per axis; the sum is clamped.
struct TiltInputs {
  Vec2 keys{};    // smoothed tilt keys (x sideways, y forward)
  Vec2 mouse{};   // mouse "trackball" tilt
  Vec2 stick{};   // controller left stick, after its dead zone
  Vec2 motion{};  // controller motion sensor
};

class VirtualTilt {
 public:
  // ---- keys: digital directions, eased like keyboard axes ----
  void SetKeyTarget(Vec2 target) { keyTarget_ = target; }
  // ---- mouse: movement pushes the tilt, which eases back to rest when the mouse stops ----
  // `pixels` of movement this frame, screen pixels (x right, y down: moving the mouse up tilts forward).
  void AddMouseMotion(Vec2 pixels);
  static constexpr float kMouseTiltPerPixel = 1.0f / 120.0f;  // full tilt per 120 px at sensitivity 1
  static constexpr float kMouseReturnSeconds = 0.2f;          // time constant of the ease back to rest
  // The player's settings: a factor on kMouseTiltPerPixel (1 = as above; 0 or less, or not a
  // number, keeps the previous factor), and inverted tilt, which swaps forward and back for the
  // mouse and the stick (the hand-held motion sensor and the keys are never inverted).
  void SetMouseSensitivity(float factor);
  float MouseSensitivity() const { return mouseSensitivity_; }
  void SetInvertForward(bool invert) { invertForward_ = invert; }
  bool InvertForward() const { return invertForward_; }
  // ---- controller ----
  // Raw stick position in -1..1 (x right, y down as controllers report it).
  void SetStick(Vec2 raw);
  static constexpr float kStickDeadZone = 0.15f;
  // A controller's accelerometer in m/s^2, SDL's axes for a pad held in front of the player
  // (x right, y up out of its face, z towards the player): held flat, face up, it reads
  // (0, +9.8, 0) and that is rest. `present` false when no controller reports one.
  void SetMotion(Vec3 metresPerSecond2, bool present);

  // Advances the key easing and the mouse return by `seconds` of unscaled time.
  void Advance(float seconds);
  // Drops every contribution (window lost focus, scene change): back to rest.
  void Reset();

  const TiltInputs& Inputs() const { return inputs_; }
  // Combined tilt, each axis clamped to -1..1.
  Vec2 Tilt() const;
  Vec3 Reading() const { return ReadingFor(Tilt()); }
  static Vec3 ReadingFor(Vec2 tilt);

 private:
  Vec2 keyTarget_{};
  TiltInputs inputs_{};
  float mouseSensitivity_ = 1.0f;
  bool invertForward_ = false;
};

}  // namespace tb::input
