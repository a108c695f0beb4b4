// SPDX-License-Identifier: MIT
// The retained UI toolkit, as game code uses it: canvases, rectangles with anchors, images, text,
// buttons and sliders set up by scene files, and ui::Click for scripted presses.
#pragma once

#include "platform/input/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
