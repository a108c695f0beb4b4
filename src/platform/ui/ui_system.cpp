// SPDX-License-Identifier: MIT
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/i18n/language.h"
#include "platform/input/input_device.h"
#include "platform/input/input_system.h"
#include "platform/input/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font.h"
#include "platform/ui/glyph_atlas.h"
#include "platform/ui/gui.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw.h"
#include "platform/ui/ui_registry.h"

namespace tb::ui {
namespace {
// Runs the retained UI: it reads the tree of rectangles, lays it out, sends presses, drags and
// focus commands to buttons and sliders, and builds the draw list. Layout fills `items` in drawing
// order; drawing walks them forwards and picking backwards, so the topmost element wins a press.
// `layoutValid` tells whether those items may be reused, and is reset wherever other code may have
// changed the scene. Canvas units have y pointing up and screen pixels y pointing down, so
// positions are flipped between the two.
UiSystem* gCurrent = nullptr;
}

// One laid-out element of this frame, in drawing order.
struct Item {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;
  UiRect area;         // canvas units
  float scale = 1.0f;  // screen pixels per canvas unit
  Image* image = nullptr;
  Text* text = nullptr;
  Button* button = nullptr;
  Slider* slider = nullptr;

  // A button or slider counts even when it is not interactable: Press then stops there and does
  // not fall through to what lies below. An empty label takes nothing, just as BeforeGui does not
  // draw it.
  bool TakesPresses() const {
    return (image && image->enabled && image->raycastTarget) ||
           (text && text->enabled && text->raycastTarget && !text->text.empty()) || button || slider;
  }
};

// Roots, nodes and items hold raw pointers, good only while the scene's objects live. The press
// and the drag outlast a frame, so they are kept as handles and resolved at each use.
struct UiSystem::State {
  struct Root {
    // A copy of the canvas's value, which Layout compares with the live one to notice a change.
    int sortOrder = 0;
    uint64_t order = 0;
    RectTransform* rect = nullptr;
    const Canvas* canvas = nullptr;
  };
  std::vector<Root> roots;
  // The element tree as last read: roots with their canvases, and each element's child elements
  // (indices into `nodes`). Read again only when the UI registry or the object tree changed.
  struct Node {
    RectTransform* rect = nullptr;
    uint32_t firstChild = 0;  // into `children`
    uint32_t childCount = 0;
  };
  std::vector<Node> nodes;
  std::vector<uint32_t> children;
  std::vector<uint32_t> rootNodes;  // parallel to `roots`
  uint64_t registrySeen = 0;
  uint64_t treeSeen = 0;
  std::vector<Item> items;
  bool layoutValid = false;
  Handle pressedButton;
  Handle dragSlider;
  TextLayouter layouter;
  std::vector<GlyphQuad> glyphs;

  void Layout();
  void ReadTree();
  uint32_t ReadNode(RectTransform& rect);
  void Visit(uint32_t node, const UiRect& parentArea, Vec2 parentPivot, bool root, float scale);
  const Item* PickItem(Vec2 screenPixels) const;
  static Component* PressTarget(GameObject* hit);
  // On a screen 1080 pixels high at scale 2, pixel (100, 80) becomes canvas point (50, 500).
  static Vec2 ToCanvas(Vec2 screenPixels, float scale) {
    return {screenPixels.x / scale, (static_cast<float>(screen::Height()) - screenPixels.y) / scale};
  }
  static void DragTo(Slider& slider, Vec2 screenPixels);
  // `language` is i18n's generation and `atlas` the shared glyph atlas, both read once a frame.
  void DrawLabel(DrawList& list, Text& text, const ScreenRect& r, float scale, uint64_t language, GlyphAtlas& atlas);
  // Canvases by sort order, then roots in creation order.
  void SortRoots() {
    std::sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
      // Creation order settles equal sort orders, which std::sort could otherwise leave in any
      // sequence.
      return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.order < b.order;
    });
  }
};

// Lays the label out only when something that places or colours its glyphs changed; otherwise
// its last quads move with the rectangle's whole-pixel corner.
void UiSystem::State::DrawLabel(DrawList& list, Text& text, const ScreenRect& r, float scale, uint64_t language,
                                GlyphAtlas& atlas) {
  const Font* font = Font::ForLanguage(text.font.get());
  if (!font) return;
  // Splits the corner into whole pixels and a fraction: x0 = 12.75 gives originX 12 and box.x
  // 0.75. Glyphs snap to whole pixels, so a new fraction may shift them differently and needs a
  // new layout, while a move by whole pixels reuses the quads.
  const float originX = std::floor(r.x0), originY = std::floor(r.y0);
  const TextBox box{r.x0 - originX, r.y0 - originY, r.x1 - r.x0, r.y1 - r.y0};
  const float pixelSize = text.fontSize * scale;
  Text::LaidOut& c = text.laidOut;
  const bool same = c.valid && c.font == font && c.pixelSize == pixelSize && c.alignment == text.alignment &&
                    c.wrap == text.wrap && c.lineSpacing == text.lineSpacing && c.width == box.width &&
                    c.height == box.height && c.fracX == box.x && c.fracY == box.y && c.color.r == text.color.r &&
                    c.color.g == text.color.g && c.color.b == text.color.b && c.color.a == text.color.a &&
                    c.atlasGeneration == atlas.Generation() && c.text == text.text && c.language == language;
  if (!same) {
    // Translated only when the text or the language changed: a steady label costs no look-up.
    if (!c.valid || c.text != text.text || c.language != language) {
      c.shown = text.translate ? i18n::TranslateLabel(text.text) : text.text;
    }
    layouter.Layout(*font, c.shown, {pixelSize, text.alignment, text.wrap, text.lineSpacing}, box, &atlas, glyphs);
    c.quads.clear();
    // Room for at least 32 quads lets a short label grow a little without allocating again.
    if (c.quads.capacity() < glyphs.size()) c.quads.reserve(std::max<size_t>(glyphs.size(), 32));
    for (const GlyphQuad& g : glyphs) {
      c.quads.push_back({g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1, text.color, &atlas.Image()});
    }
    c.valid = true;
    c.text = text.text;
    c.language = language;
    c.font = font;
    c.pixelSize = pixelSize;
    c.alignment = text.alignment;
    c.wrap = text.wrap;
    c.lineSpacing = text.lineSpacing;
    c.color = text.color;
    c.width = box.width;
    c.height = box.height;
    c.fracX = box.x;
    c.fracY = box.y;
    c.atlasGeneration = atlas.Generation();
  }
  // Tested after the layout, so a transparent label keeps its quads up to date but draws none.
  if (text.color.a <= 0.0f) return;
  // Copied by value, because the kept quads must stay relative to the corner for the next frame.
  for (DrawQuad q : c.quads) {
    q.x0 += originX;
    q.x1 += originX;
    q.y0 += originY;
    q.y1 += originY;
    list.quads.push_back(q);
  }
}

// Appends the rectangle and its subtree depth first and returns its index in `nodes`. A child
// without a RectTransform is not followed.
uint32_t UiSystem::State::ReadNode(RectTransform& rect) {
  const auto index = static_cast<uint32_t>(nodes.size());
  nodes.push_back({&rect, 0, 0});
  // Each node's children sit together in `children`: their run is set aside before the
  // children's own children are read (no scratch list: a re-read after an object is destroyed
  // in play allocates nothing while the lists have room).
  uint32_t count = 0;
  for (Transform* child : rect.GetTransform().Children()) {
    if (child->Object().GetComponent<RectTransform>()) ++count;
  }
  const auto first = static_cast<uint32_t>(children.size());
  // For a root with children A and B, where A has a child C, `nodes` becomes root, A, C, B and
  // `children` becomes 1, 3, 2: the root's run, then A's.
  children.resize(first + count);
  nodes[index].firstChild = first;
  nodes[index].childCount = count;
  uint32_t k = 0;
  for (Transform* child : rect.GetTransform().Children()) {
    if (RectTransform* childRect = child->Object().GetComponent<RectTransform>()) {
      // The recursion may reallocate `children`, so its result is held in a local before the slot
      // is looked up.
      const uint32_t node = ReadNode(*childRect);
      children[first + k++] = node;
    }
  }
  return index;
}

// Rebuilds the tree from the registry. Roots are sorted before their nodes are read, which keeps
// `rootNodes` parallel to `roots`. The generations noted at the end let Layout skip this walk
// until one of them moves.
void UiSystem::State::ReadTree() {
  roots.clear();
  nodes.clear();
  children.clear();
  rootNodes.clear();
  for (RectTransform* rect : ui_registry::Rects()) {
    // A rectangle with a parent rectangle is no root; ReadNode reaches it from above.
    if (rect->ParentRectTransform()) continue;
    const Canvas& canvas = Canvas::Of(rect->Object());
    roots.push_back({canvas.sortOrder, rect->Order(), rect, &canvas});
  }
  SortRoots();
  for (const Root& root : roots) rootNodes.push_back(ReadNode(*root.rect));
  registrySeen = ui_registry::Generation();
  treeSeen = Transform::TreeGeneration();
}

// Refills `items` for the scene as it stands. The tree is reused while its generations match, but
// areas are worked out anew each time, as anchors and sizes may change without touching either
// generation.
void UiSystem::State::Layout() {
  items.clear();
  if (registrySeen != ui_registry::Generation() || treeSeen != Transform::TreeGeneration()) {
    ReadTree();
  } else {
    // Code may change a canvas's sort order at any time: draw order follows it.
    bool resort = false;
    for (Root& root : roots) {
      if (root.sortOrder != root.canvas->sortOrder) {
        root.sortOrder = root.canvas->sortOrder;
        resort = true;
      }
    }
    if (resort) {
      SortRoots();
      // Sorting moved the roots but not the nodes, so each root's node is found again by its
      // rectangle. Subtrees need no new read.
      for (size_t i = 0; i < roots.size(); ++i) {
        for (uint32_t n = 0; n < nodes.size(); ++n) {
          if (nodes[n].rect == roots[i].rect) rootNodes[i] = n;
        }
      }
    }
  }
  for (size_t i = 0; i < roots.size(); ++i) {
    const UiRect canvasRect = roots[i].canvas->Rect();
    // A root takes the canvas's rectangle as its parent area and the centre of that as its parent
    // pivot.
    Visit(rootNodes[i], canvasRect, canvasRect.Center(), true, roots[i].canvas->Scale());
  }
  layoutValid = true;
}

// Adds the element before its children, so they draw over it, and later siblings over earlier
// ones. Returning early for an inactive or dying object leaves out its whole subtree.
void UiSystem::State::Visit(uint32_t node, const UiRect& parentArea, Vec2 parentPivot, bool root, float scale) {
  RectTransform& rect = *nodes[node].rect;
  GameObject& object = rect.Object();
  if (!object.ActiveInHierarchy() || object.IsDestroyPending()) return;  // hidden panels take nothing
  const RectTransform::Siblings& siblings = rect.UiSiblings();
  // A canvas's own rectangle is the whole canvas.
  UiRect area = root && siblings.canvas ? parentArea : LayoutRect(parentArea, rect.Layout());
  // When SyncTransform returns true the area is computed again from the rectangle's layout, so the
  // item and its children work from the same values.
  if (rect.SyncTransform(area, parentPivot, root)) area = LayoutRect(parentArea, rect.Layout());
  Item item;
  item.object = &object;
  item.rect = &rect;
  item.scale = scale;
  item.image = siblings.image;
  item.text = siblings.text;
  item.button = siblings.button;
  item.slider = siblings.slider;
  item.area = area;
  if (item.slider) item.slider->ApplyValue();  // before its fill and handle are laid out
  items.push_back(item);
  const Vec2 pivot = PivotPoint(area, rect.Layout());
  // Visit adds nothing to `nodes`, so this reference holds through the recursion.
  const Node& n = nodes[node];
  for (uint32_t c = 0; c < n.childCount; ++c) Visit(children[n.firstChild + c], area, pivot, false, scale);
}

// The point is converted with each item's own scale, since canvases may differ. The result points
// into `items` and is lost at the next Layout.
const Item* UiSystem::State::PickItem(Vec2 screenPixels) const {
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (it->TakesPresses() && it->area.Contains(ToCanvas(screenPixels, it->scale))) return &*it;
  }
  return nullptr;
}

// The button or slider a press on `hit` reaches: on it, or the nearest one above it.
Component* UiSystem::State::PressTarget(GameObject* hit) {
  // A press on a label inside a button climbs from the label to the button. When one object has
  // both a button and a slider, the button is chosen.
  for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent()) {
    GameObject& object = t->Object();
    if (Button* button = object.GetComponent<Button>()) return button;
    if (Slider* slider = object.GetComponent<Slider>()) return slider;
  }
  return nullptr;
}

void UiSystem::State::DragTo(Slider& slider, Vec2 screenPixels) {
  const RectTransform* rect = slider.Object().GetComponent<RectTransform>();
  if (!rect) return;
  const UiRect area = rect->WorldRect();
  const Vec2 p = ToCanvas(screenPixels, Canvas::Of(slider.Object()).Scale());
  // With xMin 100 and width 200, a pointer at canvas x 150 gives 0.25. Past the ends the result
  // falls below 0 or above 1 and is handed to SetValue like that; a slider without width gets 0.
  slider.SetValue(area.Width() > 0 ? (p.x - area.xMin) / area.Width() : 0.0f);
}

// The new system becomes the current one, and its destructor puts the previous one back, which
// suits systems that end in the reverse order of their creation. The reserved room spares the
// first frames repeated growth.
UiSystem::UiSystem() : previous_(gCurrent), state_(new State) {
  gCurrent = this;
  list_.quads.reserve(1024);
  state_->roots.reserve(64);
  state_->items.reserve(256);
  state_->nodes.reserve(1024);
  state_->children.reserve(1024);
  state_->rootNodes.reserve(64);
  state_->glyphs.reserve(256);
}

UiSystem::~UiSystem() {
  if (gCurrent == this) gCurrent = previous_;
  delete state_;
}

UiSystem* UiSystem::Current() { return gCurrent; }

uint64_t UiSystem::TextLayouts() const { return state_->layouter.Layouts(); }

// Handles one frame of input: commands, then pointer transitions in order, then a held drag. The
// layout is marked stale first, as the scene may have changed since the last frame; the
// transitions then share one layout until a click resets it.
void UiSystem::OnUiInput() {
  state_->layoutValid = false;
  input::InputSystem* input = input::InputSystem::Current();
  if (!input) return;
  input::InputDevice& device = input->Device();
  if (device.Commands() != 0) HandleCommands(device);
  for (const input::PointerTransition& t : device.PointerTransitions()) {
    t.down ? Press(t.position) : Release(t.position);
  }
  // No pick is made here, so the slider follows a held pointer even after it leaves the slider's
  // rectangle.
  if (device.PointerHeld() && state_->dragSlider && Engine::HasCurrent()) {
    if (auto* slider = dynamic_cast<Slider*>(Engine::Current().ResolveComponent(state_->dragSlider))) {
      State::DragTo(*slider, device.PointerPosition());
    }
  }
}

// Lays out whatever `layoutValid` says. The result is the object hit, which may be a label or
// image within a button and not the button itself; it is null where nothing takes presses.
GameObject* UiSystem::Pick(Vec2 screenPixels) {
  state_->Layout();
  const Item* item = state_->PickItem(screenPixels);
  return item ? item->object : nullptr;
}

// A button is only marked here and fires on release, while a slider jumps to the pointer at once.
// An element that takes presses but has no button or slider on or above it swallows the press.
void UiSystem::Press(Vec2 screenPixels) {
  if (!state_->layoutValid) state_->Layout();
  const Item* hit = state_->PickItem(screenPixels);
  Component* target = State::PressTarget(hit ? hit->object : nullptr);
  if (auto* button = dynamic_cast<Button*>(target)) {
    if (!button->interactable) return;  // switched off: the press ends here
    button->pressed_ = true;
    state_->pressedButton = button->GetHandle();
  } else if (auto* slider = dynamic_cast<Slider*>(target)) {
    if (!slider->interactable) return;
    state_->dragSlider = slider->GetHandle();
    State::DragTo(*slider, screenPixels);
  }
}

// Ends a drag first, then settles the pressed button. It fires only if the release reaches that
// same button and it is still interactable and active.
void UiSystem::Release(Vec2 screenPixels) {
  if (!Engine::HasCurrent()) return;
  Engine& engine = Engine::Current();
  if (state_->dragSlider) {
    if (auto* slider = dynamic_cast<Slider*>(engine.ResolveComponent(state_->dragSlider))) {
      State::DragTo(*slider, screenPixels);
    }
    state_->dragSlider = {};
  }
  if (!state_->pressedButton) return;
  auto* button = dynamic_cast<Button*>(engine.ResolveComponent(state_->pressedButton));
  // Cleared before the early returns and before Fire, so no path leaves an old press pending.
  state_->pressedButton = {};
  if (!button) return;
  button->pressed_ = false;
  if (!state_->layoutValid) state_->Layout();
  const Item* hit = state_->PickItem(screenPixels);
  if (State::PressTarget(hit ? hit->object : nullptr) != button) return;  // released elsewhere
  if (!button->interactable || !button->Object().ActiveInHierarchy()) return;
  // Click compares this handle after Release to learn whether its button fired.
  lastClicked_ = button->GetHandle();
  button->Fire();
  state_->layoutValid = false;  // the click may have shown or hidden panels
}

// Collects the buttons that can be reached now, then applies a back press or focus moves to them.
// The layout is made afresh, and `targets_` keeps the drawing order, on which the search for the
// topmost cancel button relies.
void UiSystem::HandleCommands(input::InputDevice& device) {
  using input::Command;
  state_->Layout();
  // Every button a press at its centre would reach now, in drawing order.
  targets_.clear();
  const float screenHeight = static_cast<float>(screen::Height());
  for (const Item& item : state_->items) {
    if (!item.button || !item.button->interactable) continue;
    const float s = item.scale;
    // The flip makes yMax the top edge: at scale 2 on a screen 1080 high, yMin 100 and yMax 140
    // become a bottom of 880 and a top of 800.
    const FocusTarget target{
        item.button->GetHandle(),
        {item.area.xMin * s, screenHeight - item.area.yMax * s, item.area.xMax * s, screenHeight - item.area.yMin * s}};
    // Only the centre is tried, so a button partly covered still counts, while one whose centre
    // lies under a panel that takes presses drops out.
    const Item* hit = state_->PickItem(target.Center());
    if (State::PressTarget(hit ? hit->object : nullptr) == item.button) targets_.push_back(target);
  }
  if (device.CommandDown(Command::Back) && Engine::HasCurrent()) {
    // The topmost cancel button: the one drawn last.
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
      auto* button = dynamic_cast<Button*>(Engine::Current().ResolveComponent(it->button));
      if (!button || !button->cancel) continue;
      const Handle held = state_->pressedButton;  // a real press in progress stays as it is
      state_->pressedButton = {};
      // A press and release at the centre go through the same picking and checks as a real
      // pointer.
      Press(it->Center());
      Release(it->Center());
      state_->pressedButton = held;
      break;
    }
    state_->layoutValid = false;
    return;  // a back press and a focus move in one frame: the back press wins
  }
  for (Command move : {Command::FocusUp, Command::FocusDown, Command::FocusLeft, Command::FocusRight}) {
    if (!device.CommandDown(move)) continue;
    // Filtered here and not while collecting, because a cancel button need not be focusable to
    // answer a back press.
    std::erase_if(targets_, [](const FocusTarget& t) {
      auto* button =
          Engine::HasCurrent() ? dynamic_cast<Button*>(Engine::Current().ResolveComponent(t.button)) : nullptr;
      return !button || !button->focusable;
    });
    focus_.Move(targets_, move, device);
  }
}

// Presses and releases at the named button's centre, so a button that is covered, hidden or
// switched off does not fire. True means that the press reached it and it fired; an unknown name,
// or an object without a button or rectangle, gives false.
bool UiSystem::Click(std::string_view objectName) {
  if (!Engine::HasCurrent()) return false;
  GameObject* object = Engine::Current().Find(objectName);
  Button* button = object ? object->GetComponent<Button>() : nullptr;
  const RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
  if (!button || !rect) return false;
  const UiRect area = rect->WorldRect();
  const float scale = Canvas::Of(*object).Scale();
  const Vec2 center = area.Center();
  const Vec2 screenPoint{center.x * scale, static_cast<float>(screen::Height()) - center.y * scale};
  // A scripted click leaves a real press in progress alone.
  const Handle held = state_->pressedButton;
  state_->pressedButton = {};
  // Cleared so that an earlier click on the same button cannot pass for this one.
  lastClicked_ = {};
  state_->Layout();
  Press(screenPoint);
  // Read before Release, which clears the handle.
  const bool reached = state_->pressedButton == button->GetHandle();
  Release(screenPoint);
  state_->pressedButton = held;
  return reached && lastClicked_ == button->GetHandle();
}

// Builds the retained UI's quads from back to front: each element's picture with its label on top,
// then the focus ring over everything. It ends by opening the immediate GUI's pass, which AfterGui
// closes.
void UiSystem::BeforeGui() {
  GlyphAtlas& atlas = SharedGlyphAtlas();
  atlas.BeginFrame();
  list_.Clear();
  state_->Layout();
  const float screenHeight = static_cast<float>(screen::Height());
  const uint64_t language = i18n::Generation();
  for (const Item& item : state_->items) {
    const float s = item.scale;
    const ScreenRect r{item.area.xMin * s, screenHeight - item.area.yMax * s, item.area.xMax * s,
                       screenHeight - item.area.yMin * s};
    if (item.image && item.image->enabled) {
      Color color = item.image->color;
      if (item.button) {
        // Disabled is tested first, so a button switched off while held shows the disabled tint
        // and not the pressed one.
        if (!item.button->interactable) {
          color = Multiply(color, item.button->disabledTint);
        } else if (item.button->pressed_) {
          color = Multiply(color, item.button->pressedTint);
        }
      }
      if (item.image->sprite) {
        // The canvas scale doubles as the sprite's pixel scale, so slice corners grow and shrink
        // with the canvas.
        DrawSprite(list_, r, *item.image->sprite, s, color, item.image->sliceBorder);
      } else {
        DrawSolid(list_, r, color);
      }
    }
    if (item.text && item.text->enabled && !item.text->text.empty()) {
      state_->DrawLabel(list_, *item.text, r, s, language, atlas);
    }
  }
  // Without an input system, a point outside the screen stands in for the pointer.
  if (const Handle focused =
          focus_.Focused(input::InputSystem::Current() ? input::InputSystem::Current()->Device().PointerPosition()
                                                       : Vec2{-1.0f, -1.0f})) {
    for (const Item& item : state_->items) {
      // The ring needs an item in this frame's layout, so a focused button that is hidden or
      // switched off shows none.
      if (!item.button || item.button->GetHandle() != focused || !item.button->interactable) continue;
      const float s = item.scale;
      ButtonFocus::DrawRing(list_,
                            {item.area.xMin * s, screenHeight - item.area.yMax * s, item.area.xMax * s,
                             screenHeight - item.area.yMin * s},
                            s);
    }
  }
  // Items hold this frame's components; anything later (a scripted click, a test) lays out anew.
  state_->layoutValid = false;
  gui::BeginPass();
}

void UiSystem::AfterGui() { gui::EndPass(); }

// Empties the lists that point at scene objects while those objects still exist, and forgets any
// press or drag in progress. The vectors keep their capacity for the next scene.
void UiSystem::BeforeSceneUnload() {
  state_->items.clear();
  state_->roots.clear();
  state_->nodes.clear();
  state_->children.clear();
  state_->rootNodes.clear();
  state_->registrySeen = 0;
  state_->layoutValid = false;
  state_->pressedButton = {};
  state_->dragSlider = {};
}

bool Click(std::string_view objectName) { return UiSystem::Current() && UiSystem::Current()->Click(objectName); }

GameObject* Pick(Vec2 screenPixels) { return UiSystem::Current() ? UiSystem::Current()->Pick(screenPixels) : nullptr; }

const DrawList& CurrentDrawList() {
  // Static, so the returned reference stays valid when no system is running.
  static const DrawList empty;
  return UiSystem::Current() ? UiSystem::Current()->List() : empty;
}

}  // namespace tb::ui
