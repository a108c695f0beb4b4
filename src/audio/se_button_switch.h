// SPDX-License-Identifier: MIT
// SEButtonSwitch: the sound effects on/off switch, on a UI button with an Image.
//
// Its picture shows the stored choice "SEMute" from the moment it is created: onImage while on
// (0 or missing), offImage while off (any other value). A press (SESwitch) flips the stored value,
// not a remembered one: it shows the other picture, sets the mixer's "SEVol" to 0 dB or -80 dB and
// writes 0 or 1. The mixer itself is set at start-up by SoundController.
//
// Scene contract: an object with a Button, an Image and this component; the button's press bound to
//   {"target": "<this object's id>", "component": "SEButtonSwitch", "operation": "SESwitch"}
// Designer fields: audioMixer ("GameMixer"), onImage, offImage (pictures by asset path,
// e.g. "ui/icon_sound_on.png").
#pragma once

#include <memory>

#include "platform/audio/audio_mixer.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/ui/sprite.h"

namespace tb {

class Image;

class SEButtonSwitch : public Component {
 public:
  // ---- designer fields ----
  std::shared_ptr<AudioMixer> audioMixer;  // "GameMixer"
  std::shared_ptr<Sprite> onImage;         // shown while the setting is on
  std::shared_ptr<Sprite> offImage;        // shown while it is off

  static void Describe(TypeBuilder<SEButtonSwitch>& t);

  // ---- operations ----
  void SESwitch();  // bound to the button's press

  void OnCreate() override;

 private:
  Image* buttonImage = nullptr;  // the image on this object
  float maxVol = 0.0f;           // dB, the on level
  float minVol = -80.0f;         // dB, the off level
};

}  // namespace tb
