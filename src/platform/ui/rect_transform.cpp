// SPDX-License-Identifier: MIT
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_registry.h"

namespace tb {

namespace ui_registry {
// Computes UI rectangles from anchors, pivot and size, and keeps each object's Transform in
// agreement with them. WorldRect stores no result: it climbs through the parents to the canvas and
// lays out on the way back. Elements enter a shared list when created and leave it when destroyed,
// raising a generation counter both times. Syncing works in both directions: a Transform that
// differs from the last written value is turned into a new anchoredPosition, and otherwise the
// layout's pivot point is written to the Transform.
std::vector<RectTransform*>& Rects() {
  static std::vector<RectTransform*> rects;
  return rects;
}
std::vector<Canvas*>& Canvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
namespace {
uint64_t gOrder = 0;
uint64_t gGeneration = 1;
}  // namespace
uint64_t NextOrder() { return ++gOrder; }
uint64_t Generation() { return gGeneration; }
void Touch() { ++gGeneration; }
}  // namespace ui_registry

// With a parent spanning x 0..1000, anchors 0 and 1, pivot 0.5, no offset and sizeDelta -40, the
// size is 960, the pivot lands at 500 and the rectangle spans 20..980. When both anchors coincide
// the anchor box is empty and sizeDelta alone is the size.
UiRect LayoutRect(const UiRect& parent, const RectLayout& layout) {
  const Vec2 parentSize = parent.Size();
  const Vec2 anchorLow{parent.xMin + layout.anchorMin.x * parentSize.x,
                       parent.yMin + layout.anchorMin.y * parentSize.y};
  const Vec2 anchorHigh{parent.xMin + layout.anchorMax.x * parentSize.x,
                        parent.yMin + layout.anchorMax.y * parentSize.y};
  const Vec2 anchorSize = anchorHigh - anchorLow;
  const Vec2 size = anchorSize + layout.sizeDelta;
  const Vec2 pivotPoint{anchorLow.x + anchorSize.x * layout.pivot.x + layout.anchoredPosition.x,
                        anchorLow.y + anchorSize.y * layout.pivot.y + layout.anchoredPosition.y};
  const Vec2 low{pivotPoint.x - size.x * layout.pivot.x, pivotPoint.y - size.y * layout.pivot.y};
  return {low.x, low.y, low.x + size.x, low.y + size.y};
}

Vec2 PivotPoint(const UiRect& rect, const RectLayout& layout) {
  return {rect.xMin + rect.Width() * layout.pivot.x, rect.yMin + rect.Height() * layout.pivot.y};
}

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin, "lower-left anchor, normalised to the parent (0..1)");
  t.Field("anchorMax", &RectTransform::anchorMax, "upper-right anchor, normalised to the parent (0..1)");
  t.Field("pivot", &RectTransform::pivot, "the point the element is placed and sized around, normalised to itself");
  t.Field("anchoredPosition", &RectTransform::anchoredPosition, "pivot offset from the anchors, canvas units");
  t.Field("sizeDelta", &RectTransform::sizeDelta, "size added to the anchor box, canvas units");
}

void RectTransform::OnCreate() {
  order_ = ui_registry::NextOrder();
  ui_registry::Rects().push_back(this);
  ui_registry::Touch();
}

void RectTransform::OnDestroy() {
  std::erase(ui_registry::Rects(), this);
  ui_registry::Touch();
}

// Only the direct parent counts: an object without a RectTransform between two elements makes the
// lower one a root.
RectTransform* RectTransform::ParentRectTransform() const {
  const Transform* parent = GetTransform().Parent();
  if (!parent) return nullptr;
  // Cached: the UI asks every frame, and the answer changes only with the parent or its components.
  const size_t count = parent->Object().Components().size();
  if (parent != parentSeen_ || count != parentCount_) {
    parentSeen_ = parent;
    parentCount_ = count;
    parentRect_ = parent->Object().GetComponent<RectTransform>();
  }
  return parentRect_;
}

const RectTransform::Siblings& RectTransform::UiSiblings() {
  const size_t count = Object().Components().size();
  // The stored count starts at the largest size_t, which no real component list reaches, so the
  // first call looks the components up.
  if (count != siblingsCount_) {
    siblingsCount_ = count;
    const GameObject& object = Object();
    siblings_ = {object.GetComponent<Image>(), object.GetComponent<Text>(), object.GetComponent<Button>(),
                 object.GetComponent<Slider>(), object.GetComponent<Canvas>()};
  }
  return siblings_;
}

// Calls back into WorldRect of the parent, so the cost of one query grows with the element's
// depth.
UiRect RectTransform::ParentRect() const {
  if (const RectTransform* parent = ParentRectTransform()) return parent->WorldRect();
  return Canvas::Of(Object()).Rect();
}

// A Canvas below another RectTransform is laid out by its fields like any other element.
UiRect RectTransform::WorldRect() const {
  // A canvas's own rectangle is the whole canvas, whatever its fields say.
  if (!ParentRectTransform() && Object().GetComponent<Canvas>()) return Canvas::Of(Object()).Rect();
  return LayoutRect(ParentRect(), Layout());
}

Vec3 RectTransform::WorldPosition() const {
  const Vec2 p = PivotPoint(WorldRect(), Layout());
  return {p.x, p.y, 0.0f};
}

// A root has no parent pivot, so its position is measured from the centre of the canvas.
Vec3 RectTransform::LocalPosition() const {
  const Vec2 own = PivotPoint(WorldRect(), Layout());
  Vec2 parentPivot;
  if (const RectTransform* parent = ParentRectTransform()) {
    parentPivot = PivotPoint(parent->WorldRect(), parent->Layout());
  } else {
    parentPivot = Canvas::Of(Object()).Rect().Center();
  }
  return {own.x - parentPivot.x, own.y - parentPivot.y, 0.0f};
}

// Adding the difference works for any anchors and pivot, because the pivot point moves one to one
// with anchoredPosition: from local x 30 to a wanted 50, anchoredPosition.x grows by 20.
void RectTransform::SetLocalPosition(Vec3 local) {
  const Vec3 now = LocalPosition();
  anchoredPosition = anchoredPosition + Vec2{local.x - now.x, local.y - now.y};
}

void RectTransform::SyncTransform() {
  const bool root = ParentRectTransform() == nullptr;
  Vec2 parentPivot;
  if (const RectTransform* parent = ParentRectTransform()) {
    parentPivot = PivotPoint(parent->WorldRect(), parent->Layout());
  } else {
    parentPivot = Canvas::Of(Object()).Rect().Center();
  }
  SyncTransform(WorldRect(), parentPivot, root);
}

// `area` must come from the current fields, as the pivot point is derived from it. After a return
// of true it is out of date, and so are the rectangles of the children laid out from it.
bool RectTransform::SyncTransform(const UiRect& area, Vec2 parentPivot, bool root) {
  Transform& transform = GetTransform();
  Vec2 pivotNow = PivotPoint(area, Layout());
  bool moved = false;
  // Code that moved the Transform since the last sync moves the element. Roots compare world
  // positions (their Transform parent is no UI element), the rest local ones.
  if (synced_) {
    const Vec3 seen = root ? transform.Position() : transform.LocalPosition();
    // The tolerance keeps rounding inside the Transform from passing for a move and creeping into
    // anchoredPosition. Before the first sync there is nothing to compare with, so the layout wins
    // over the Transform's initial place.
    if (std::fabs(seen.x - written_.x) > 1e-4f || std::fabs(seen.y - written_.y) > 1e-4f) {
      const Vec2 wanted = root ? Vec2{seen.x, seen.y} : Vec2{parentPivot.x + seen.x, parentPivot.y + seen.y};
      anchoredPosition = anchoredPosition + (wanted - pivotNow);
      pivotNow = wanted;
      moved = true;
    }
  }
  const Vec3 target =
      root ? Vec3{pivotNow.x, pivotNow.y, 0.0f} : Vec3{pivotNow.x - parentPivot.x, pivotNow.y - parentPivot.y, 0.0f};
  const Vec3 current = root ? transform.Position() : transform.LocalPosition();
  // Writes only on a difference, which leaves an unmoved Transform untouched; a z other than 0
  // also counts and is reset.
  if (current.x != target.x || current.y != target.y || current.z != 0.0f) {
    root ? transform.SetPosition(target) : transform.SetLocalPosition(target);
  }
  written_ = target;
  synced_ = true;
  return moved;
}

TILTBALL_COMPONENT(RectTransform);

}  // namespace tb
