// SPDX-License-Identifier: MIT
#include "skies/skies.h"

namespace tb::gen {

const std::array<SkyLook, kSkyCount>& Skies() {
  static const std::array<SkyLook, kSkyCount> skies = {
      // Skybox1: clear day, sun high behind the right shoulder.
      SkyLook{.zenith = Rgb(36, 108, 218), .horizon = Rgb(192, 226, 250), .nadir = Rgb(150, 195, 235),
              .gradientPower = 0.55f, .sunElevation = 52, .sunAzimuth = 140, .sunColor = Rgb(255, 250, 230),
              .sunRadius = 2.0f, .glow = 0.35f, .cloudCover = 0.2f, .cloudScale = 0.8f, .cloudStretch = 4.0f,
              .cloudLit = Rgb(255, 255, 255), .cloudShade = Rgb(205, 222, 242), .seed = 11},
      // Skybox2: fair weather with soft white clouds.
      SkyLook{.zenith = Rgb(58, 138, 232), .horizon = Rgb(204, 232, 252), .nadir = Rgb(165, 205, 240),
              .gradientPower = 0.6f, .sunElevation = 62, .sunAzimuth = -35, .sunColor = Rgb(255, 252, 238),
              .sunRadius = 2.0f, .glow = 0.3f, .cloudCover = 0.46f, .cloudScale = 1.3f,
              .cloudLit = Rgb(255, 255, 255), .cloudShade = Rgb(168, 184, 212), .seed = 22},
      // Skybox3: sunset ahead, lit clouds.
      SkyLook{.zenith = Rgb(58, 70, 150), .horizon = Rgb(255, 168, 110), .nadir = Rgb(150, 96, 120),
              .gradientPower = 0.45f, .sunElevation = 4, .sunAzimuth = 15, .sunColor = Rgb(255, 214, 140),
              .sunRadius = 2.6f, .glow = 0.55f, .horizonWarmth = 0.9f, .warmColor = Rgb(255, 122, 70),
              .cloudCover = 0.32f, .cloudScale = 1.1f, .cloudStretch = 2.5f, .cloudLit = Rgb(255, 178, 130),
              .cloudShade = Rgb(128, 86, 140), .seed = 33},
      // Skybox4: pastel dawn with wisps.
      SkyLook{.zenith = Rgb(132, 146, 222), .horizon = Rgb(255, 210, 196), .nadir = Rgb(210, 180, 210),
              .gradientPower = 0.5f, .sunElevation = 9, .sunAzimuth = -70, .sunColor = Rgb(255, 238, 205),
              .sunRadius = 2.2f, .glow = 0.4f, .horizonWarmth = 0.5f, .warmColor = Rgb(255, 190, 160),
              .cloudCover = 0.36f, .cloudScale = 0.9f, .cloudStretch = 3.5f, .cloudLit = Rgb(255, 228, 232),
              .cloudShade = Rgb(186, 168, 212), .seed = 44},
      // Skybox5: starry night with the moon and a milky band.
      SkyLook{.zenith = Rgb(14, 26, 72), .horizon = Rgb(48, 84, 150), .nadir = Rgb(30, 48, 100),
              .gradientPower = 0.4f, .sunElevation = 38, .sunAzimuth = 200, .sunColor = Rgb(235, 240, 255),
              .sunRadius = 1.8f, .glow = 0.12f, .stars = 1.0f, .milkyWay = 1.0f, .bandColor = Rgb(150, 160, 230),
              .seed = 55},
      // Skybox6: crimson dusk with the first stars.
      SkyLook{.zenith = Rgb(64, 34, 104), .horizon = Rgb(240, 92, 78), .nadir = Rgb(120, 50, 90),
              .gradientPower = 0.5f, .sunElevation = 2, .sunAzimuth = 100, .sunColor = Rgb(255, 150, 100),
              .sunRadius = 3.2f, .glow = 0.45f, .horizonWarmth = 0.7f, .warmColor = Rgb(255, 110, 80),
              .cloudCover = 0.2f, .cloudScale = 1.0f, .cloudStretch = 5.0f, .cloudLit = Rgb(255, 128, 112),
              .cloudShade = Rgb(96, 44, 90), .stars = 0.45f, .milkyWay = 0.0f, .seed = 66},
      // Skybox7: frost, a cold high sun over a pale icy haze with thin high streaks.
      SkyLook{.zenith = Rgb(70, 140, 214), .horizon = Rgb(218, 238, 246), .nadir = Rgb(196, 222, 238),
              .gradientPower = 0.5f, .sunElevation = 60, .sunAzimuth = 200, .sunColor = Rgb(240, 248, 255),
              .sunRadius = 1.8f, .glow = 0.3f, .cloudCover = 0.28f, .cloudScale = 0.7f, .cloudStretch = 5.0f,
              .cloudLit = Rgb(255, 255, 255), .cloudShade = Rgb(200, 220, 238), .seed = 77},
      // Skybox8: ruins, a low golden sun through a green-gold haze with heavy soft clouds.
      SkyLook{.zenith = Rgb(62, 104, 146), .horizon = Rgb(214, 206, 156), .nadir = Rgb(150, 156, 120),
              .gradientPower = 0.55f, .sunElevation = 16, .sunAzimuth = -110, .sunColor = Rgb(255, 226, 160),
              .sunRadius = 2.4f, .glow = 0.45f, .horizonWarmth = 0.45f, .warmColor = Rgb(255, 200, 120),
              .cloudCover = 0.42f, .cloudScale = 1.2f, .cloudStretch = 1.8f, .cloudLit = Rgb(255, 236, 196),
              .cloudShade = Rgb(120, 128, 120), .seed = 88},
  };
  return skies;
}

}  // namespace tb::gen
