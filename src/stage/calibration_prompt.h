// SPDX-License-Identifier: MIT
// CalibrationPrompt: on the first stage of a new player whose device has a real tilt sensor, a
// short line on the ready screen asks them to hold the device the way they like to play. While
// the ready screen shows, the pose is measured again and again; each still half second becomes
// level (stored at once), so the pose held just before the first touch is the one that counts.
// Once the stage starts the prompt is done for good ("TiltCalibrationOffered" = 1) and removes
// its object. Anyone can calibrate again from the options.
//
//   {"type": "CalibrationPrompt", "promptText": "calibrationText"}
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class Text;

class CalibrationPrompt : public Component {
 public:
  static constexpr std::string_view kOfferedKey = "TiltCalibrationOffered";

  // ---- designer fields ----
  Text* promptText = nullptr;  // the line shown on the ready screen

  static void Describe(TypeBuilder<CalibrationPrompt>& t);

  void OnFirstFrame() override;
  void OnTick() override;

 private:
  void Finish();
  bool active_ = false;
};

}  // namespace tb
