// SPDX-License-Identifier: MIT
#include "gimmicks/button_on_off.h"

#include "common/names.h"
#include "platform/core/log.h"

namespace tb {
namespace {

// Turns the ball's trigger reports into a press flag and a light. `stay` picks the mode:
// OnTriggerEntered works only when it is false, and OnTriggerOccupied and OnTriggerLeft only when
// it is true, so each mode writes just its own flag. The light is set through the emission
// methods, which choose the colour by this object's tag and pass it to WriteEmission.
bool IsBall(const Contact& contact) { return contact.other && contact.other->CompareTag(tags::kPlayer); }

}  // namespace

void ButtonOnOff::Describe(TypeBuilder<ButtonOnOff>& t) {
  t.Field("redRender", &ButtonOnOff::redRender, "the lit renderer; replaced by this object's own at the first frame");
  t.Field("stay", &ButtonOnOff::stay, "false: pressed for good on entry; true: pressed only while the ball is on it");
  t.Field("buttonOnOff", &ButtonOnOff::buttonOnOff, "latched press");
  t.Field("buttonStay", &ButtonOnOff::buttonStay, "held press");
  t.Operation("ButtonEmissionOn", &ButtonOnOff::ButtonEmissionOn);
  t.Operation("ButtonEmissionOff", &ButtonOnOff::ButtonEmissionOff);
}

void ButtonOnOff::OnFirstFrame() {
  redRender = Object().GetComponent<MeshRenderer>();
  if (!redRender) {
    log::Warning("floor switch \"" + Object().Name() + "\" has no MeshRenderer: it presses but never lights");
  }
  // Clears both flags, so a press set in the scene data does not outlast the first frame.
  buttonOnOff = false;
  buttonStay = false;
}

void ButtonOnOff::OnTriggerEntered(const Contact& contact) {
  if (stay || !IsBall(contact)) return;
  // Set without looking at the old value, so after a platform clears the latch the next entry
  // presses the switch again.
  buttonOnOff = true;
  ButtonEmissionOn();
}

void ButtonOnOff::OnTriggerOccupied(const Contact& contact) {
  if (!stay || !IsBall(contact)) return;
  // Repeated with each occupied report, so the light and the flag are restored while the ball
  // stays, even if something else changed them.
  ButtonEmissionOn();
  buttonStay = true;
}

void ButtonOnOff::OnTriggerLeft(const Contact& contact) {
  if (!stay || !IsBall(contact)) return;
  ButtonEmissionOff();
  buttonStay = false;
}

void ButtonOnOff::ButtonEmissionOn() {
  if (Object().CompareTag(tags::kRedButton)) {
    // The press does not depend on the tag: a switch with neither tag still sets its flags, but
    // stays unlit.
    WriteEmission(Color::Red());
  } else if (Object().CompareTag(tags::kBlueButton)) {
    WriteEmission(Color::Blue());
  }
}

void ButtonOnOff::ButtonEmissionOff() {
  if (Object().CompareTag(tags::kRedButton) || Object().CompareTag(tags::kBlueButton)) WriteEmission(Color::Black());
}

void ButtonOnOff::WriteEmission(Color color) {
  // The renderer's own material instance: switches built from one asset light independently.
  if (redRender) redRender->SetColor(Material::kEmissionColor, color);
}

TILTBALL_COMPONENT(ButtonOnOff);

}  // namespace tb
