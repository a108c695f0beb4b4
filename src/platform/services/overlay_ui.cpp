// SPDX-License-Identifier: MIT
#include "platform/services/overlay_ui.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/ui.h"

namespace tb::services {
namespace {

// Colours of the service screens: light panels with dark text, and the menus' own sky-blue
// button picture untinted, like every other button of the game.
constexpr Color kButtonTint{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kCaptionColor{1.0f, 1.0f, 1.0f, 1.0f};

// Gives the object its RectTransform, so call it once per object. The size delta is added to the
// area between the anchors and the inset comes off both sides, hence the factor of two: an inset
// of 10 makes each axis 20 smaller.
RectTransform& Stretch(GameObject& object, Vec2 anchorMin, Vec2 anchorMax, float inset) {
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.sizeDelta = {-2.0f * inset, -2.0f * inset};
  return rect;
}

}  // namespace

// The caller makes the bare root object and this adds the canvas and the layout. Contents belong
// under the returned backdrop, not under the root.
GameObject& CreateOverlayRoot(GameObject& root, Color backdrop) {
  auto& canvas = root.AddComponent<Canvas>();
  canvas.sortOrder = kOverlaySortOrder;
  Stretch(root, {0, 0}, {1, 1}, 0.0f);
  scene::KeepAcrossLoads(root);
  GameObject& back = AddElement(root, "Backdrop", {0, 0}, {1, 1});
  auto& image = back.AddComponent<Image>();
  image.color = backdrop;
  image.raycastTarget = true;
  return back;
}

GameObject& AddElement(GameObject& parent, std::string name, Vec2 anchorMin, Vec2 anchorMax, float inset) {
  // The new object is made in the parent's own engine, not in whichever one is current.
  GameObject& object = parent.GetEngine().CreateObject(std::move(name));
  object.GetTransform().SetParent(&parent.GetTransform(), false);
  Stretch(object, anchorMin, anchorMax, inset);
  return object;
}

GameObject& AddPicture(GameObject& parent, std::string name, std::string_view sprite, Vec2 anchorMin, Vec2 anchorMax,
                       Color color, float sliceBorder) {
  GameObject& object = AddElement(parent, std::move(name), anchorMin, anchorMax);
  auto& image = object.AddComponent<Image>();
  // An empty name skips the load and leaves no sprite, which gives a plain rectangle of the
  // colour.
  image.sprite = sprite.empty() ? nullptr : Sprite::Load(sprite);
  image.color = color;
  image.sliceBorder = sliceBorder;
  // Pictures are decoration by default and do not take presses; AddButton switches this back on
  // for its own image.
  image.raycastTarget = false;
  return object;
}

GameObject& AddLabel(GameObject& parent, std::string name, std::string text, Vec2 anchorMin, Vec2 anchorMax,
                     float fontSize, Color color, TextAlignment alignment) {
  GameObject& object = AddElement(parent, std::move(name), anchorMin, anchorMax);
  auto& label = object.AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = color;
  label.alignment = alignment;
  return object;
}

// Returns the Button component, not its object, so the caller can add a click listener directly.
// The caption is a child that fills the button.
Button& AddButton(GameObject& parent, std::string name, std::string caption, Vec2 anchorMin, Vec2 anchorMax) {
  GameObject& object = AddPicture(parent, std::move(name), "ui/button.png", anchorMin, anchorMax, kButtonTint, 32.0f);
  // AddPicture has just turned this off, and the button's picture has to take presses. Image and
  // Button sit on the same object because the pressed and disabled tints multiply the button's own
  // image.
  object.GetComponent<Image>()->raycastTarget = true;
  auto& button = object.AddComponent<Button>();
  AddLabel(object, "Caption", std::move(caption), {0, 0}, {1, 1}, 56.0f, kCaptionColor);
  return button;
}

}  // namespace tb::services
