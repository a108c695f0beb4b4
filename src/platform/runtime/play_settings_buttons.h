// SPDX-License-Identifier: MIT
// PlaySettingsButtons: operations for the options screen's tilt, rumble and view rows
// (play_settings.h). Each change is stored and put to work at once. Bind a button's press to one:
//   {"type": "Button", "onClick": [
//     {"target": "playSettings", "component": "PlaySettingsButtons", "operation": "Calibrate"}]}
//
// Operations: Calibrate, DeadZoneUp, DeadZoneDown, ToggleCurve, SensitivityXUp, SensitivityXDown,
// SensitivityYUp, SensitivityYDown, ToggleInvertX, ToggleInvertY, RumbleUp, RumbleDown,
// FieldOfViewUp, FieldOfViewDown; OpenPage and ClosePage show the page of these rows in place of
// the panel it was opened from.
//
// Optional labels show the values ("3°", "Expo", "125%", "On" / "Off", "Off" for no rumble), and
// the calibration's progress: "Calibrate" until pressed, "Hold still…" while it measures,
// "Level set" when taken, "Moving: retry" when refused.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class GameObject;
class Text;
struct PlaySettings;

class PlaySettingsButtons : public Component {
 public:
  // ---- designer fields (all optional) ----
  Text* calibrationText = nullptr;
  Text* deadZoneText = nullptr;
  Text* curveText = nullptr;
  Text* sensitivityXText = nullptr;
  Text* sensitivityYText = nullptr;
  Text* invertXText = nullptr;
  Text* invertYText = nullptr;
  Text* rumbleText = nullptr;
  Text* fieldOfViewText = nullptr;
  GameObject* page = nullptr;      // the page of these rows
  GameObject* fromPage = nullptr;  // the page that opens it (hidden while it shows)

  static void Describe(TypeBuilder<PlaySettingsButtons>& t);

  // ---- operations ----
  void Calibrate();
  void DeadZoneUp();
  void DeadZoneDown();
  void ToggleCurve();
  void SensitivityXUp();
  void SensitivityXDown();
  void SensitivityYUp();
  void SensitivityYDown();
  void ToggleInvertX();
  void ToggleInvertY();
  void RumbleUp();
  void RumbleDown();
  void FieldOfViewUp();
  void FieldOfViewDown();
  void OpenPage();
  void ClosePage();

  void OnCreate() override;
  // Follows a calibration this panel started.
  void OnTick() override;

 private:
  template <typename Change>
  void Change(Change change);
  void ShowValues(const PlaySettings& settings);
  bool calibrating_ = false;
};

}  // namespace tb
