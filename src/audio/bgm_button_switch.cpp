// SPDX-License-Identifier: MIT
#include "audio/bgm_button_switch.h"

#include <string>

#include "audio/sound_switch.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"

namespace tb {

namespace {
// Ties a music button to the shared sound switch functions, which work on the stored music
// setting. On creation the component looks up the Image on its own object and has the stored state
// shown there. The BGMSwitch operation then flips the setting, passing the same picture and
// sprites along with the mixer and the two volume levels.
constexpr const char* kOwner = "BGMButtonSwitch";
}  // namespace

void BGMButtonSwitch::Describe(TypeBuilder<BGMButtonSwitch>& t) {
  t.Field("audioMixer", &BGMButtonSwitch::audioMixer, "the game's mixer: \"GameMixer\"");
  t.Field("onImage", &BGMButtonSwitch::onImage, "sprite shown while the music is on");
  t.Field("offImage", &BGMButtonSwitch::offImage, "sprite shown while the music is off");
  t.Operation("BGMSwitch", &BGMButtonSwitch::BGMSwitch);
}

void BGMButtonSwitch::OnCreate() {
  buttonImage = Object().GetComponent<Image>();
  if (!buttonImage) {
    log::Warning(std::string(kOwner) + " on \"" + Object().Name() + "\" has no Image: it shows no state");
  }
  // Runs even without an Image, with a null picture. No mixer or levels are passed, since this
  // call is only about the display.
  sound_switch::ShowStored(sound_setting::kMusic,
                           {.picture = buttonImage, .onImage = &onImage, .offImage = &offImage, .owner = kOwner});
}

// Relies on OnCreate having run, because buttonImage is looked up only there.
void BGMButtonSwitch::BGMSwitch() {
  sound_switch::Flip(sound_setting::kMusic, {.mixer = audioMixer.get(),
                                             .picture = buttonImage,
                                             .onImage = &onImage,
                                             .offImage = &offImage,
                                             .onDecibels = maxVol,
                                             .offDecibels = minVol,
                                             .owner = kOwner});
}

TILTBALL_COMPONENT(BGMButtonSwitch);

}  // namespace tb
