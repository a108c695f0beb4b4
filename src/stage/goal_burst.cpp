// SPDX-License-Identifier: MIT
#include "stage/goal_burst.h"

#include <algorithm>
#include <cmath>

#include "common/names.h"

namespace tb {

// Plays a one-time burst from children collected at the first frame, when each spark also gets its
// fixed starting velocity. The ball's entry into the trigger sets the origin and moves frame_ from
// -1 to 0, which lets OnTick run. Each tick then works out position, size and opacity from the
// frame number alone, and the last one hides everything and returns frame_ to -1.
void GoalBurst::Describe(TypeBuilder<GoalBurst>& t) {
  t.Field("frames", &GoalBurst::frames, "rendered frames the burst lasts");
  t.Field("sparkSize", &GoalBurst::sparkSize, "metres: a spark's size as it sets off");
  t.Field("speed", &GoalBurst::speed, "m/s: the sparks' starting speed");
  t.Field("flashSize", &GoalBurst::flashSize, "metres: the flash's size at its widest");
}

void GoalBurst::OnFirstFrame() {
  sparkCount_ = 0;
  for (Transform* child : GetTransform().Children()) {
    const std::string& name = child->Object().Name();
    // Sparks beyond kMaxSparks are not collected, so the burst never moves them.
    if (name == "GoalSpark" && sparkCount_ < kMaxSparks) {
      sparks_[static_cast<size_t>(sparkCount_++)] = child;
    } else if (name == "GoalFlash") {
      flash_ = child;
      flashRenderer_ = child->Object().GetComponent<MeshRenderer>();
    }
  }
  // Directions spread evenly round the gate and upward (a golden-angle spiral), the same every run.
  for (int i = 0; i < sparkCount_; ++i) {
    // The middle of spark i's share of 0 to 1: four sparks get 0.125, 0.375, 0.625 and 0.875.
    const float k = (static_cast<float>(i) + 0.5f) / static_cast<float>(std::max(1, sparkCount_));
    const float around = 2.39996323f * static_cast<float>(i);
    const float up = 0.45f + 0.55f * k;
    // Completes a unit vector with up, so the factor below alone sets the speed: 0.75 to 1.25
    // times the field. The max keeps a rounding error from reaching the square root as a negative
    // number.
    const float out = std::sqrt(std::max(0.0f, 1.0f - up * up));
    velocity_[static_cast<size_t>(i)] = Vec3{out * std::cos(around), up, out * std::sin(around)} *
                                        (speed * (0.75f + 0.5f * std::fmod(k * 7.31f, 1.0f)));
  }
}

void GoalBurst::OnTriggerEntered(const Contact& contact) {
  // played_ is not cleared again, so a ball that re-enters does not replay the burst.
  if (played_ || !contact.other || !contact.other->CompareTag(tags::kPlayer)) return;
  played_ = true;
  frame_ = 0;
  origin_ = contact.other->GetTransform().Position();
}

void GoalBurst::OnTick() {
  if (frame_ < 0) return;
  ++frame_;
  const float t = static_cast<float>(frame_) / 60.0f;  // seconds of the burst at 60 frames a second
  // Share of the burst still to come: with 54 frames it is 0.5 at frame 27 and 0 at frame 54, the
  // frame that hides everything.
  const float left = 1.0f - static_cast<float>(frame_) / static_cast<float>(std::max(1, frames));
  const bool done = left <= 0.0f;
  for (int i = 0; i < sparkCount_; ++i) {
    Transform* spark = sparks_[static_cast<size_t>(i)];
    const Vec3 v = velocity_[static_cast<size_t>(i)];
    // The fall is half of 9.8 m/s² times t squared. Starting from origin_ each time keeps errors
    // from adding up.
    spark->SetPosition(origin_ + v * t + Vec3{0, -4.9f * t * t, 0});
    const float size = done ? 0.0f : sparkSize * left;
    // Dividing by the parent's world scale keeps the size in metres; x stands for all three axes,
    // so a uniform scale is assumed.
    spark->SetLocalScale(Vec3{size, size, size} / std::max(1e-4f, GetTransform().LossyScale().x));
    spark->SetRotation(Quat::FromEuler({t * 400.0f + static_cast<float>(i) * 30.0f, t * 300.0f, 0}));
  }
  if (flash_) {
    // Swells over the first quarter, fading all the while.
    const float grow = std::min(1.0f, static_cast<float>(frame_) / (0.25f * static_cast<float>(frames)));
    // Starts near 0.3 of flashSize; with 54 frames it is at full size from frame 14.
    const float size = done ? 0.0f : flashSize * (0.3f + 0.7f * grow);
    flash_->SetPosition(origin_);
    flash_->SetLocalScale(Vec3{size, size, size} / std::max(1e-4f, GetTransform().LossyScale().x));
    if (flashRenderer_) {
      Color c = flashRenderer_->GetColor(Material::kColor);
      // Squared, so it fades fastest at first: 0.55 at the outset, about 0.14 halfway.
      c.a = done ? 0.0f : 0.55f * left * left;
      flashRenderer_->SetColor(Material::kColor, c);
    }
  }
  if (done) frame_ = -1;
}

TILTBALL_COMPONENT(GoalBurst);

}  // namespace tb
