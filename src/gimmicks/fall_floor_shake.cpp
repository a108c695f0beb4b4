// SPDX-License-Identifier: MIT
#include "gimmicks/fall_floor_shake.h"

#include <cmath>

#include "common/names.h"
#include "gimmicks/fall_floor.h"
#include "platform/core/time.h"

namespace tb {

// Shakes the tile's first child between the ball's touch and the drop. OnFirstFrame finds that
// child and the FallFloor beside it, OnContactBegin starts the shaking, and OnTick offsets the
// child until `fallTime` has passed.
void FallFloorShake::Describe(TypeBuilder<FallFloorShake>& t) {
  t.Field("amplitude", &FallFloorShake::amplitude, "metres the tile's look trembles by just before it drops");
}

void FallFloorShake::OnFirstFrame() {
  const auto children = GetTransform().Children();
  look_ = children.empty() ? nullptr : children.front();
  floor_ = Object().GetComponent<FallFloor>();
}

void FallFloorShake::OnContactBegin(const Contact& contact) {
  // `elapsed_` is never reset, so once time has been counted a later touch cannot start a second
  // shake.
  if (shaking_ || elapsed_ > 0.0f || !contact.other || !contact.other->CompareTag(tags::kPlayer)) return;
  shaking_ = true;
}

void FallFloorShake::OnTick() {
  if (!shaking_ || !look_) return;
  elapsed_ += time::DeltaTime();
  // Without a FallFloor the shake lasts one second.
  const float fallTime = floor_ ? floor_->fallTime : 1.0f;
  if (elapsed_ >= fallTime) {
    look_->SetLocalPosition({});  // it falls with the body from here
    shaking_ = false;
    return;
  }
  // Growing with the time left, in the parent's own (scaled) units.
  const float share = fallTime > 0.0f ? elapsed_ / fallTime : 1.0f;
  const Vec3 scale = GetTransform().LossyScale();
  const float phase = static_cast<float>(time::FrameCount());
  // Rises from a quarter of the amplitude to all of it: halfway through, 0.25 + 0.75 * 0.25 =
  // 0.4375, or about 0.022 m of 0.05.
  const float a = amplitude * (0.25f + 0.75f * share * share);
  const Vec3 offset{a * std::sin(phase * 2.3f), 0.3f * a * std::sin(phase * 3.7f), a * std::cos(phase * 2.9f)};
  // Dividing by the scale keeps the tremble in metres: on a tile scaled by 4, 0.02 becomes 0.005
  // locally. An axis with zero scale gets no offset, which avoids dividing by zero.
  look_->SetLocalPosition({scale.x != 0 ? offset.x / scale.x : 0.0f, scale.y != 0 ? offset.y / scale.y : 0.0f,
                           scale.z != 0 ? offset.z / scale.z : 0.0f});
}

TILTBALL_COMPONENT(FallFloorShake);

}  // namespace tb
