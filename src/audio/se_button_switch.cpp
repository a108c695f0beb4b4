// SPDX-License-Identifier: MIT
#include "audio/se_button_switch.h"

#include <string>

#include "audio/sound_switch.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"

namespace tb {

namespace {
// Connects a UI button to the shared sound switch helpers for the sound effects setting. Creation
// finds the Image and draws the stored choice; a press hands the helpers the same parts plus the
// mixer and the two levels. No on/off state is kept here, so several such buttons would all act on
// the one stored value.
constexpr const char* kOwner = "SEButtonSwitch";
}  // namespace

void SEButtonSwitch::Describe(TypeBuilder<SEButtonSwitch>& t) {
  t.Field("audioMixer", &SEButtonSwitch::audioMixer, "the game's mixer: \"GameMixer\"");
  t.Field("onImage", &SEButtonSwitch::onImage, "sprite shown while sound effects are on");
  t.Field("offImage", &SEButtonSwitch::offImage, "sprite shown while sound effects are off");
  t.Operation("SESwitch", &SEButtonSwitch::SESwitch);
}

void SEButtonSwitch::OnCreate() {
  buttonImage = Object().GetComponent<Image>();
  // Only a warning, because the helpers skip a null picture: a press still changes the mixer and
  // the store.
  if (!buttonImage) {
    log::Warning(std::string(kOwner) + " on \"" + Object().Name() + "\" has no Image: it shows no state");
  }
  // Mixer and levels are left out since this call only draws.
  sound_switch::ShowStored(sound_setting::kEffects,
                           {.picture = buttonImage, .onImage = &onImage, .offImage = &offImage, .owner = kOwner});
}

void SEButtonSwitch::SESwitch() {
  sound_switch::Flip(sound_setting::kEffects, {.mixer = audioMixer.get(),
                                               .picture = buttonImage,
                                               .onImage = &onImage,
                                               .offImage = &offImage,
                                               .onDecibels = maxVol,
                                               .offDecibels = minVol,
                                               .owner = kOwner});
}

TILTBALL_COMPONENT(SEButtonSwitch);

}  // namespace tb
