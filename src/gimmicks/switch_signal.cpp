#include "gimmicks/switch_signal.h"

#include <cmath>

#include "platform/render/camera.h"

namespace tb {

void SwitchSignal::Describe(TypeBuilder<SwitchSignal>& t) {
  t.Field("sign", &SwitchSignal::sign, "the sign's renderer (a quad on a child of the switch)");
  t.Field("idleTexture", &SwitchSignal::idleTexture, "picture of the sign while the switch is dark");
  t.Field("pressedTexture", &SwitchSignal::pressedTexture, "picture of the sign while the switch is lit");
  t.Field("idleColor", &SwitchSignal::idleColor, "tint of the sign while the switch is dark");
  t.Field("litGlow", &SwitchSignal::litGlow, "light of its own on the lit sign, times the switch's light");
}

void SwitchSignal::OnFirstFrame() {
  switchRenderer_ = Object().GetComponent<MeshRenderer>();
  shown_ = false;
  // Decoded now, not at the first press in the middle of play.
  if (pressedTexture) pressedTexture->Pixels();
}

void SwitchSignal::Show(bool lit, Color light) {
  lit_ = lit;
  shown_ = true;
  if (!sign) return;
  Material& m = sign->GetMaterial();
  m.texture = lit ? pressedTexture : idleTexture;
  m.SetColor(Material::kColor, lit ? Color{light.r, light.g, light.b, 1} : idleColor);
  m.SetColor(Material::kEmissionColor, lit ? Color{light.r * litGlow.r, light.g * litGlow.g, light.b * litGlow.b, 1}
                                           : Color::Black());
}

void SwitchSignal::OnTick() {
  if (switchRenderer_) {
    const Color light = switchRenderer_->GetColor(Material::kEmissionColor);
    const bool lit = light.r + light.g + light.b > 0.05f;
    if (!shown_ || lit != lit_) Show(lit, light);
  }
  // Turned about the vertical to face the camera, so it reads from anywhere.
  const Camera* camera = MainCamera();
  if (!sign || !camera) return;
  Transform& t = sign->GetTransform();
  const Vec3 toCamera = camera->GetTransform().Position() - t.Position();
  if (std::fabs(toCamera.x) + std::fabs(toCamera.z) < 1e-4f) return;
  // The quad shows its -Z side: point its +Z away from the camera.
  const float yaw = std::atan2(-toCamera.x, -toCamera.z) * 57.2957795f;
  t.SetRotation(Quat::FromEuler({0, yaw, 0}));
}

TILTBALL_COMPONENT(SwitchSignal);

}  // namespace tb
