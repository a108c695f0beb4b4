// SPDX-License-Identifier: MIT
// examplescene: a sky switcher for showing the game's skies. The scene starts with "Skybox3";
// six GUI buttons down the left set one of the six skies (loaded anew on each click).
#pragma once

#include <array>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class examplescene : public Component {
 public:
  struct SkyButton {
    float y;  // screen points from the top
    std::string_view caption;
    std::string_view sky;  // material resource set as the sky
  };
  static constexpr float kButtonX = 50.0f;       // screen points
  static constexpr float kButtonWidth = 300.0f;  // screen points
  static constexpr float kButtonHeight = 30.0f;  // screen points
  static constexpr std::string_view kStartSky = "Skybox3";
  static constexpr std::array<SkyButton, 6> kButtons{{
      {50, "Skybox 1 - hubble deep field", "Skybox1"},
      {90, "Skybox 2 - Semi-close galaxy", "Skybox2"},
      {130, "Skybox 3 - Large blueish galaxy", "Skybox3"},
      {170, "Skybox 4 - center large blue galaxy", "Skybox4"},
      {210, "Skybox 5 - Neutral galaxies", "Skybox5"},
      {250, "Skybox 6 - red galaxy", "Skybox6"},
  }};

  static void Describe(TypeBuilder<examplescene>& t);

  void OnFirstFrame() override;
  void OnGui() override;
};

}  // namespace tb
