// SPDX-License-Identifier: MIT
// A sky described by a few colours and amounts, and its colour in any direction.
#pragma once

#include <cstdint>

#include "gen/vec.h"

namespace tb::gen {

struct SkyLook {
  V3 zenith, horizon, nadir;   // colours straight up, at the horizon, straight down
  float gradientPower = 0.5f;  // how quickly the zenith colour gives way near the horizon
  // Sun or moon: elevation and azimuth in degrees (azimuth 0 looks along +Z, 90 along +X).
  float sunElevation = 45, sunAzimuth = 30;
  V3 sunColor{1, 1, 1};
  float sunRadius = 1.5f;      // degrees
  float glow = 0.3f;           // strength of the halo round the sun
  float horizonWarmth = 0.0f;  // colour of the sun spread along the horizon (sunsets)
  V3 warmColor{1, 0.6f, 0.3f};
  // Clouds
  float cloudCover = 0.0f;    // 0 clear .. 1 overcast
  float cloudScale = 1.0f;    // larger: smaller clouds
  float cloudStretch = 1.0f;  // >1 draws them out into streaks along X
  V3 cloudLit{1, 1, 1}, cloudShade{0.7f, 0.75f, 0.85f};
  // Night
  float stars = 0.0f;     // 0 none .. 1 a full starry sky
  float milkyWay = 0.0f;  // strength of the soft band of light
  V3 bandColor{0.6f, 0.65f, 0.9f};
  uint32_t seed = 1;
};

// Linear-ish display colour (0..1 per channel) of the sky in the unit direction `d` (Y up).
V3 SkyColor(const SkyLook& look, V3 d);

}  // namespace tb::gen
