// SPDX-License-Identifier: MIT
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/input/screen.h"
#include "platform/ui/ui_registry.h"

namespace tb {

// Converts between screen pixels and canvas units and finds the canvas that governs an object.
// Scale() passes the screen size and the canvas's settings to CanvasScale and keeps the result,
// which Rect() divides by. Canvases join a shared registry in OnCreate and leave it in OnDestroy,
// while Of() searches the parent chain instead.
float CanvasScale(Vec2 screenPixels, Vec2 referenceResolution, float match) {
  if (screenPixels.x <= 0 || screenPixels.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) {
    return 1.0f;
  }
  match = std::clamp(match, 0.0f, 1.0f);
  const float logWidth = std::log(screenPixels.x / referenceResolution.x);
  const float logHeight = std::log(screenPixels.y / referenceResolution.y);
  // Blending logarithms makes opposite changes cancel: at match 0.5, twice the reference width and
  // half its height give exp(0), a scale of 1.
  return std::exp(logWidth + (logHeight - logWidth) * match);
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Field("referenceResolution", &Canvas::referenceResolution, "canvas units across the screen at scale 1");
  t.Field("match", &Canvas::match, "0 scales with the screen's width, 1 with its height, between blends");
  t.Field("sortOrder", &Canvas::sortOrder, "higher canvases draw on top and take presses first");
}

void Canvas::OnCreate() {
  ui_registry::Canvases().push_back(this);
  ui_registry::Touch();
}

void Canvas::OnDestroy() {
  // The registry holds plain pointers, so one left behind would dangle.
  std::erase(ui_registry::Canvases(), this);
  ui_registry::Touch();
}

float Canvas::Scale() const {
  const Vec2 screenPixels{static_cast<float>(screen::Width()), static_cast<float>(screen::Height())};
  ScaleMemo& memo = scaleMemo_;
  if (!(memo.screen == screenPixels) || !(memo.reference == referenceResolution) || memo.match != match) {
    memo = {screenPixels, referenceResolution, match, CanvasScale(screenPixels, referenceResolution, match)};
  }
  return memo.scale;
}

UiRect Canvas::Rect() const {
  // Must run before scaleMemo_.screen is read, because Scale() refreshes that field.
  const float scale = Scale();
  return {0.0f, 0.0f, scaleMemo_.screen.x / scale, scaleMemo_.screen.y / scale};
}

const Canvas& Canvas::Default() {
  static const Canvas canvas;
  return canvas;
}

const Canvas& Canvas::Of(const GameObject& object) {
  // Starts at the object itself, so the nearest canvas wins.
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    if (const Canvas* canvas = t->Object().GetComponent<Canvas>()) return *canvas;
  }
  return Default();
}

TILTBALL_COMPONENT(Canvas);

}  // namespace tb
