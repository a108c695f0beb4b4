// SPDX-License-Identifier: MIT
#include "audio/sound_on_off_button.h"

namespace tb {

TILTBALL_COMPONENT(SoundOnOffButton);

}  // namespace tb
