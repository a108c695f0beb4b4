// SPDX-License-Identifier: MIT
// TitleButtonAction: the title menu's button actions. None of them touches the music, so the
// menu track plays on into the stage select screen.
//
//   StartGameAction   loads "StageSelect"
//   OptionsAction     hides the main panel, shows the options panel
//   HowToPlayAction   opens the how-to-play panel (closed by the next press, see
//                     TitleMenuController) in place of the main panel
//   BackAction        from the options panel back to the main panel
//
// Scene contract: bind the title menu's buttons to these operations, e.g.
//   {"type": "Button", "onClick": [{"target": "titleActions", "component": "TitleButtonAction",
//     "operation": "OptionsAction"}]}
// The panels are the ones TitleMenuController found; no fields.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class TitleButtonAction : public Component {
 public:
  static void Describe(TypeBuilder<TitleButtonAction>& t);

  void StartGameAction();
  void OptionsAction();
  void HowToPlayAction();
  void BackAction();
};

}  // namespace tb
