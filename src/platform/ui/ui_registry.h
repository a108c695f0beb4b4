// SPDX-License-Identifier: MIT
// The UI's private list of live rectangles and canvases, kept by their creation and destruction
// hooks, so the UI system never scans every scene object.
#pragma once

#include <cstdint>
#include <vector>

namespace tb {
class RectTransform;
class Canvas;
}  // namespace tb

namespace tb::ui_registry {

std::vector<RectTransform*>& Rects();
std::vector<Canvas*>& Canvases();
uint64_t NextOrder();  // creation order of rectangles (draw order of roots on one canvas)
// Increases on every addition or removal (the UI system rebuilds its root list then).
uint64_t Generation();
void Touch();

}  // namespace tb::ui_registry
