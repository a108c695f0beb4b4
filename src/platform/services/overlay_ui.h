// SPDX-License-Identifier: MIT
// Screens that a service puts over the game (a shown ad, the leaderboard), built in code from the
// retained UI's pieces. Their canvas sorts above every scene canvas, and a full-screen backdrop
// takes every press, so nothing under the screen can be pressed while it is open.
#pragma once

#include <string>
#include <string_view>

#include "common/color.h"
#include "common/vec.h"
#include "platform/ui/text.h"

namespace tb {
class GameObject;
class Button;
}  // namespace tb

namespace tb::services {

// Above any canvas a scene is expected to use.
inline constexpr int kOverlaySortOrder = 30000;

// A persistent root object with a canvas, and a dimmed backdrop under it that takes presses.
// Returns the backdrop, the parent for the screen's contents.
GameObject& CreateOverlayRoot(GameObject& root, Color backdrop);

// A child element laid out between the anchors (normalised to `parent`), with `inset` canvas
// units taken off each side.
GameObject& AddElement(GameObject& parent, std::string name, Vec2 anchorMin, Vec2 anchorMax, float inset = 0.0f);
// An element showing a sprite (a plain rectangle of `color` when the sprite is missing).
GameObject& AddPicture(GameObject& parent, std::string name, std::string_view sprite, Vec2 anchorMin, Vec2 anchorMax,
                       Color color = Color::White(), float sliceBorder = 0.0f);
// A text element filling its anchors.
GameObject& AddLabel(GameObject& parent, std::string name, std::string text, Vec2 anchorMin, Vec2 anchorMax,
                     float fontSize, Color color, TextAlignment alignment = TextAlignment::MiddleCenter);
// A button with a caption; the caller adds the click listener.
Button& AddButton(GameObject& parent, std::string name, std::string caption, Vec2 anchorMin, Vec2 anchorMax);

}  // namespace tb::services
