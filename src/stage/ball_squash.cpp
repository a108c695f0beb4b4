// SPDX-License-Identifier: MIT
#include "stage/ball_squash.h"

#include <algorithm>
#include <cmath>

namespace tb {

void BallSquash::Describe(TypeBuilder<BallSquash>& t) {
  t.Field("squash", &BallSquash::squash, "the child scaled along the world's up");
  t.Field("look", &BallSquash::look, "its child, carrying the ball's renderer");
  t.Field("hardLanding", &BallSquash::hardLanding, "m/s of approach from which a landing flattens the ball");
  t.Field("most", &BallSquash::most, "share the ball flattens by at the hardest landings");
  t.Field("frames", &BallSquash::frames, "rendered frames a squash lasts");
}

void BallSquash::OnContactBegin(const Contact& contact) {
  // The normal points from the other collider to the ball: up for a landing on a floor.
  if (contact.normal.y < 0.6f || contact.relativeSpeed < hardLanding) return;
  const float strength = std::clamp((contact.relativeSpeed - hardLanding) / 6.0f + 0.35f, 0.0f, 1.0f);
  if (frame_ >= 0 && strength <= strength_) return;
  strength_ = strength;
  frame_ = 0;
}

void BallSquash::OnTick() {
  if (frame_ < 0 || !squash || !look) return;
  ++frame_;
  const float t = static_cast<float>(frame_) / static_cast<float>(std::max(1, frames));
  if (t >= 1.0f) {
    squash->GetTransform().SetLocalRotation({});
    squash->GetTransform().SetLocalScale({1, 1, 1});
    look->GetTransform().SetLocalRotation({});
    frame_ = -1;
    flattening_ = 0.0f;
    return;
  }
  // Pressed at once, springing back with a small overshoot.
  flattening_ = most * strength_ * std::cos(t * 1.5f * 3.14159265f) * (1.0f - t);
  // The ball's own frame turns with the roll: find the world's up in it every frame.
  const Quat ball = GetTransform().Rotation();
  const Vec3 up = ball.Inverse().Rotate(Vec3::Up());
  const Vec3 axis = Cross(Vec3::Up(), up);
  const float sine = axis.Length();
  const float angle = std::atan2(sine, Dot(Vec3::Up(), up)) * 57.2957795f;
  Quat turn = sine > 1e-5f ? Quat::AngleAxis(angle, axis / sine) : Quat{};
  if (Dot(turn.Rotate(Vec3::Up()), up) < 0.99f) turn = Quat::AngleAxis(-angle, axis / std::max(sine, 1e-5f));
  squash->GetTransform().SetLocalRotation(turn);
  squash->GetTransform().SetLocalScale({1 + 0.5f * flattening_, 1 - flattening_, 1 + 0.5f * flattening_});
  look->GetTransform().SetLocalRotation(turn.Inverse());
}

TILTBALL_COMPONENT(BallSquash);

}  // namespace tb
