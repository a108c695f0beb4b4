// SPDX-License-Identifier: MIT
// The ghost's look in a stage, and the switches that turn ghosts on and off.
//
// GhostBall, on the stage's "GhostBall" object (a translucent sphere, drawn only): at its first
// frame it hands itself to the running race (ghost_race.h), which moves it along the raced track;
// with nothing to race, or in a tool that races nothing, it hides.
//   {"type": "GhostBall"}
//
// GhostSwitch, on a button: shows "Ghost On" / "Ghost Off" (`prefix` then the setting) in its
// label and flips the stored setting when pressed (Toggle); a ghost already in the stage shows or
// hides at once.
//   {"type": "GhostSwitch", "label": "resultGhostBtn", "prefix": "Ghost "}
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {
class Text;
}

namespace tb::replay {

class GhostBall : public Component {
 public:
  static void Describe(TypeBuilder<GhostBall>&) {}
  void OnFirstFrame() override;
};

class GhostSwitch : public Component {
 public:
  Text* label = nullptr;  // where the setting is shown (the button's own caption)
  std::string prefix = "Ghost ";

  static void Describe(TypeBuilder<GhostSwitch>& t);
  void Toggle();
  void OnFirstFrame() override;

 private:
  void ShowSetting();
};

}  // namespace tb::replay
