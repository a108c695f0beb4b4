// SPDX-License-Identifier: MIT
// Every interface picture of the game, by file name under ui/.
#pragma once

#include <string_view>

#include "gen/image.h"

namespace tb::gen {

struct Sprite {
  std::string_view file;
  Image (*make)();
  int border = 0;  // nine-slice border in pixels, all four sides; 0: not a nine-slice sprite
};

// Nine-slice sprites keep every effect within their borders, so the middle rows and columns repeat.
Image Button();          // 192x96, border 32
Image ButtonPressed();   // 192x96, border 32
Image Panel();           // 256x256, border 48
Image StageAvailable();  // 160x160
Image StageStar();       // 64x64: the mark of a cleared stage
Image StageLocked();     // 160x160
Image SliderTrack();     // 128x32, border 16
Image SliderFill();      // 128x32, border 16
Image SliderKnob();      // 64x64

Image PauseIcon();
Image PlayIcon();
Image SoundOnIcon();
Image SoundOffIcon();
Image MusicOnIcon();
Image MusicOffIcon();

Image Logo();     // 1024x384
Image AppIcon();  // 256x256

inline constexpr Sprite kSprites[] = {
    {"button.png", Button, 32},
    {"button_pressed.png", ButtonPressed, 32},
    {"panel.png", Panel, 48},
    {"stage_clear.png", StageAvailable},
    {"stage_locked.png", StageLocked},
    {"stage_star.png", StageStar},
    {"slider_track.png", SliderTrack, 16},
    {"slider_fill.png", SliderFill, 16},
    {"slider_knob.png", SliderKnob},
    {"icon_pause.png", PauseIcon},
    {"icon_play.png", PlayIcon},
    {"icon_sound_on.png", SoundOnIcon},
    {"icon_sound_off.png", SoundOffIcon},
    {"icon_music_on.png", MusicOnIcon},
    {"icon_music_off.png", MusicOffIcon},
    {"logo.png", Logo},
    {"app_icon.png", AppIcon},
};

}  // namespace tb::gen
