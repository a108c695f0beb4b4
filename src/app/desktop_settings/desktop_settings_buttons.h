// SPDX-License-Identifier: MIT
// DesktopSettingsButtons: operations for an options screen's buttons that change the desktop
// settings (desktop_settings.h) and store them at once. Bind a button's press to one, e.g.
//   {"type": "Button", "onClick": [
//     {"target": "optionsPanel", "component": "DesktopSettingsButtons", "operation": "VolumeUp"}]}
//
// Operations: ToggleFullscreen, VolumeUp, VolumeDown, SensitivityUp, SensitivityDown,
// ToggleInvertTilt. In the player's window they go through the run's DesktopSettingsController;
// in a headless run (no window) they change the store and the mixer the same way.
//
// Optional labels show the current values: "80%" for volume and sensitivity, "On" / "Off" for
// the switches. Each is refreshed when the component is created and after every change.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class DesktopSettingsController;
class Text;

class DesktopSettingsButtons : public Component {
 public:
  // ---- designer fields (all optional) ----
  Text* volumeText = nullptr;
  Text* sensitivityText = nullptr;
  Text* invertTiltText = nullptr;
  Text* fullscreenText = nullptr;

  static void Describe(TypeBuilder<DesktopSettingsButtons>& t);

  // ---- operations ----
  void ToggleFullscreen();
  void VolumeUp();
  void VolumeDown();
  void SensitivityUp();
  void SensitivityDown();
  void ToggleInvertTilt();

  void OnCreate() override;

 private:
  template <typename Change>
  void Apply(Change change);
  void ShowValues(const DesktopSettingsController& settings);
};

}  // namespace tb
