// SPDX-License-Identifier: MIT
// RectTransform: the rectangle of a UI element, laid out in its parent's rectangle.
//
// Canvas units: the reference resolution (1080 x 1920) scaled to the screen (canvas.h); origin at
// the canvas's bottom-left, y up. For a parent rectangle P:
//   anchor box   A = P.min + anchorMin * P.size .. P.min + anchorMax * P.size
//   size         S = A.size + sizeDelta
//   pivot point  p = A.min + A.size * pivot + anchoredPosition
//   rectangle      = p - S * pivot .. p + S * (1 - pivot)
// The local position is the pivot point relative to the parent's pivot point; the world position
// is the pivot point in canvas units. The UI writes the world position into the object's
// Transform every frame, and a Transform moved by code (SetLocalPosition, Translate) moves the
// element: Transform().Position().y of a UI object is its height on the canvas.
#pragma once

#include <cstdint>

#include "common/vec.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class Canvas;
class Image;
class Text;
class Button;
class Slider;

// Canvas units, y up.
struct UiRect {
  float xMin = 0.0f;
  float yMin = 0.0f;
  float xMax = 0.0f;
  float yMax = 0.0f;

  float Width() const { return xMax - xMin; }
  float Height() const { return yMax - yMin; }
  Vec2 Min() const { return {xMin, yMin}; }
  Vec2 Size() const { return {Width(), Height()}; }
  Vec2 Center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
  bool operator==(const UiRect&) const = default;
};

// The layout inputs of one rectangle (what RectTransform's fields hold).
struct RectLayout {
  Vec2 anchorMin{0.5f, 0.5f};  // normalised to the parent: (0,0) bottom-left .. (1,1) top-right
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};    // normalised to this rectangle
  Vec2 anchoredPosition{};   // canvas units, pivot relative to the anchor point
  Vec2 sizeDelta{100, 100};  // canvas units added to the anchor box's size
};
UiRect LayoutRect(const UiRect& parent, const RectLayout& layout);
// The pivot point of `rect` laid out from `layout` (canvas units).
Vec2 PivotPoint(const UiRect& rect, const RectLayout& layout);

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};  // normalised to the parent
  Vec2 anchorMax{0.5f, 0.5f};  // normalised to the parent
  Vec2 pivot{0.5f, 0.5f};      // normalised to this rectangle
  Vec2 anchoredPosition{};     // canvas units
  Vec2 sizeDelta{100, 100};    // canvas units

  static void Describe(TypeBuilder<RectTransform>& t);

  RectLayout Layout() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }
  // The parent's rectangle: the parent RectTransform's, or the canvas's for a root element.
  UiRect ParentRect() const;
  UiRect WorldRect() const;
  Vec2 Size() const { return WorldRect().Size(); }
  // Pivot point in canvas units (z is always 0).
  Vec3 WorldPosition() const;
  // Pivot point relative to the parent's pivot point, canvas units.
  Vec3 LocalPosition() const;
  // Moves the element so that its pivot lands at `local` (z ignored): changes anchoredPosition.
  void SetLocalPosition(Vec3 local);
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }

  // The parent element, or null for a root.
  RectTransform* ParentRectTransform() const;

  // The UI system keeps the object's Transform in step with the layout (see the file comment).
  void SyncTransform();
  // The same, from a layout already computed: this rectangle and the parent's pivot point.
  // True when code had moved the Transform, so the rectangle moved and must be laid out again.
  bool SyncTransform(const UiRect& area, Vec2 parentPivot, bool root);

  // The UI components on this object, looked up once and again only when components change.
  struct Siblings {
    Image* image = nullptr;
    Text* text = nullptr;
    Button* button = nullptr;
    Slider* slider = nullptr;
    const Canvas* canvas = nullptr;  // a Canvas on this very object
  };
  const Siblings& UiSiblings();
  // Creation order: roots of one canvas draw in it.
  uint64_t Order() const { return order_; }

  void OnCreate() override;
  void OnDestroy() override;

 private:
  Siblings siblings_;
  size_t siblingsCount_ = static_cast<size_t>(-1);  // component count when looked up
  mutable const Transform* parentSeen_ = nullptr;
  mutable size_t parentCount_ = static_cast<size_t>(-1);
  mutable RectTransform* parentRect_ = nullptr;
  bool synced_ = false;
  Vec3 written_{};  // what the last sync wrote: world position for roots, local for the rest
  uint64_t order_ = 0;
};

}  // namespace tb
