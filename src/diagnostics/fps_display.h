// SPDX-License-Identifier: MIT
// FpsDisplay: measures the frame rate over windows of at least half a second of real time, logs
// each sample and draws the latest in large type at the top left. It keeps its object across
// scene loads (with no check for another overlay: each scene that holds one adds one).
//
// The first window runs from the start of the program, not from the overlay's first frame, so an
// overlay created late reports a low first sample. Counting goes on while the game is frozen.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class FpsDisplay : public Component {
 public:
  static constexpr float kSampleSeconds = 0.5f;    // shortest window of real time per sample
  static constexpr float kLabelFontSize = 100.0f;  // set on the shared default label style

  static void Describe(TypeBuilder<FpsDisplay>& t);

  float Fps() const { return fps; }
  // `fps` as the label and the log write it (up to seven significant digits).
  const char* FpsText() const { return text_; }

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnTick() override;
  void OnGui() override;

 private:
  int frameCount = 0;     // frames counted since the last sample
  float prevTime = 0.0f;  // real seconds since start at the last sample
  float fps = 0.0f;       // frames per second; 0 until the first sample
  char text_[32] = "0";
};

}  // namespace tb
