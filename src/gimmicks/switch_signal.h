// SPDX-License-Identifier: MIT
// SwitchSignal: a floor switch's sign, floating over it and turned to the camera, that says from
// afar whether the switch is lit: a ring with an arrow ("press here") while it is dark, a disc
// with a tick once it is lit, in the switch's own colour and glowing then. It follows the
// switch's light (its "_EmissionColor"), not its flags, so it always agrees with what the switch
// shows; it changes nothing on the switch. Sits on the switch's object; the two faces of the sign
// are children, the one not shown at scale 0 (so both pictures reach the renderer together, and
// the change of state later costs nothing).
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace tb {

class SwitchSignal : public Component {
 public:
  // ---- designer fields ----
  MeshRenderer* sign = nullptr;        // the sign shown while the switch is dark (a quad)
  MeshRenderer* litSign = nullptr;     // the sign shown while it is lit
  Color idleColor{1, 1, 1, 0.9f};      // tint of the dark sign
  Color litGlow{0.8f, 0.8f, 0.8f, 1};  // light of its own on the lit sign, times the switch's light

  static void Describe(TypeBuilder<SwitchSignal>& t);

  void OnFirstFrame() override;
  void OnTick() override;

  bool ShowsLit() const { return lit_; }

 private:
  void Show(bool lit, Color light);
  void Face(MeshRenderer* quad, Vec3 camera, bool shown);
  MeshRenderer* switchRenderer_ = nullptr;
  Vec3 signScale_{1, 1, 1};
  bool lit_ = false;
  bool shown_ = false;
};

}  // namespace tb
