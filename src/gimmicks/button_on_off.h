// SPDX-License-Identifier: MIT
// ButtonOnOff: a floor switch. The ball rolling into its trigger volume presses it; it lights in
// the colour of its own tag ("RedButton" red, "BlueButton" blue) on its renderer's own material.
//
//   stay false (latching): the first entry presses it for good (`buttonOnOff`), lit from then on.
//   stay true (hold): pressed only while the ball occupies the volume (`buttonStay`); the light
//   comes with the first occupied report and goes black when the ball leaves.
//
// Platforms read `buttonOnOff || buttonStay` in every physics step (IsPressed). A one-way moving
// platform clears `buttonOnOff` at its end; the switch does not react to that, so its light stays.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/render/mesh_renderer.h"

namespace tb {

class ButtonOnOff : public Component {
 public:
  MeshRenderer* redRender = nullptr;  // this object's renderer, taken at the first frame
  bool stay = false;                  // false: latching; true: pressed only while occupied
  bool buttonOnOff = false;           // latched press (cleared by one-way moving platforms)
  bool buttonStay = false;            // held press: the ball is in the volume (hold mode)

  static void Describe(TypeBuilder<ButtonOnOff>& t);

  bool IsPressed() const { return buttonOnOff || buttonStay; }

  // Writes the lit colour of this switch's tag to "_EmissionColor"; other tags change nothing.
  void ButtonEmissionOn();
  // Writes black to "_EmissionColor" for a red or blue switch; other tags change nothing.
  void ButtonEmissionOff();

  void OnFirstFrame() override;
  void OnTriggerEntered(const Contact& contact) override;
  void OnTriggerOccupied(const Contact& contact) override;
  void OnTriggerLeft(const Contact& contact) override;

 private:
  void WriteEmission(Color color);
};

}  // namespace tb
