// SPDX-License-Identifier: MIT
#include "gimmicks/switch_signal.h"

#include <cmath>

#include "platform/render/camera.h"

namespace tb {

void SwitchSignal::Describe(TypeBuilder<SwitchSignal>& t) {
  t.Field("sign", &SwitchSignal::sign, "the sign shown while the switch is dark (a quad on a child of the switch)");
  t.Field("litSign", &SwitchSignal::litSign, "the sign shown while the switch is lit");
  t.Field("idleColor", &SwitchSignal::idleColor, "tint of the sign while the switch is dark");
  t.Field("litGlow", &SwitchSignal::litGlow, "light of its own on the lit sign, times the switch's light");
}

void SwitchSignal::OnFirstFrame() {
  switchRenderer_ = Object().GetComponent<MeshRenderer>();
  // Must be read before the first Face call, which overwrites the scale with zero on a hidden
  // quad. Both signs are shown at this scale, so litSign's own scale is not used.
  if (sign) signScale_ = sign->GetTransform().LocalScale();
  shown_ = false;
}

// Runs on the first tick and then only when the lit state flips, so the lit sign keeps the colour
// the switch had at that moment.
void SwitchSignal::Show(bool lit, Color light) {
  lit_ = lit;
  shown_ = true;
  if (sign) sign->SetColor(Material::kColor, idleColor);
  if (litSign) {
    litSign->SetColor(Material::kColor, {light.r, light.g, light.b, 1});
    litSign->SetColor(Material::kEmissionColor, {light.r * litGlow.r, light.g * litGlow.g, light.b * litGlow.b, 1});
  }
}

void SwitchSignal::Face(MeshRenderer* quad, Vec3 camera, bool shown) {
  if (!quad) return;
  Transform& t = quad->GetTransform();
  t.SetLocalScale(shown ? signScale_ : Vec3{});
  if (!shown) return;
  const Vec3 toCamera = camera - t.Position();
  // With the camera straight above or below there is no horizontal direction to turn to, so the
  // last rotation stays.
  if (std::fabs(toCamera.x) + std::fabs(toCamera.z) < 1e-4f) return;
  // The quad shows its -Z side: point its +Z away from the camera, turning about the vertical.
  const float yaw = std::atan2(-toCamera.x, -toCamera.z) * 57.2957795f;
  t.SetRotation(Quat::FromEuler({0, yaw, 0}));
}

void SwitchSignal::OnTick() {
  if (switchRenderer_) {
    const Color light = switchRenderer_->GetColor(Material::kEmissionColor);
    // The channels are summed, so a faint 0.02 in each of the three (0.06) already counts as lit.
    const bool lit = light.r + light.g + light.b > 0.05f;
    if (!shown_ || lit != lit_) Show(lit, light);
  }
  const Camera* camera = MainCamera();
  if (!camera) return;
  const Vec3 eye = camera->GetTransform().Position();
  // Without a renderer on the switch lit_ stays false, and the dark sign is the one shown.
  Face(sign, eye, !lit_);
  Face(litSign, eye, lit_);
}

TILTBALL_COMPONENT(SwitchSignal);

}  // namespace tb
