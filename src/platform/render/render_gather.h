// SPDX-License-Identifier: MIT
// The gather half of a frame: walks the running scene's camera, light, fog, sky and mesh
// renderers into a FrameInput, which the GL side (gl_scene) draws without knowing components.
#pragma once

#include "platform/render/frame_input.h"

namespace tb::render_detail {

// Fills `frame` for a target `aspect` (width / height) wide. False when no camera looks at the
// scene: the frame's items are then left empty and only the UI is drawn.
bool GatherFrame(float aspect, FrameInput& frame);

}  // namespace tb::render_detail
