// SPDX-License-Identifier: MIT
// Times each pass of a frame, for profiling a software renderer: while on, every Mark waits for
// the driver to finish what was asked so far (glFinish) and adds the time since the last mark
// to that pass. The waits keep passes from overlapping, so only profiles switch it on.
#pragma once

#include "platform/render/renderer.h"

namespace tb::render_detail {

class PassTimer {
 public:
  void SetOn(bool on) { on_ = on; }
  bool On() const { return on_; }
  // At the frame's start, after the stats were reset.
  void Start();
  // The work asked for since the last mark belongs to `pass`.
  void Mark(FramePass pass, FrameStats& stats);

 private:
  bool on_ = false;
  double last_ = 0.0;
};

}  // namespace tb::render_detail
