// SPDX-License-Identifier: MIT
// UiSystem: the retained UI's part of the frame loop.
//   OnUiInput: lays out, then turns this frame's pointer presses and releases into button
//              clicks and slider drags (topmost element first; hidden panels take nothing);
//   BeforeGui: lays out again and builds the retained UI's quads, then opens the GUI pass;
//   AfterGui:  closes the GUI pass; CurrentDrawList() is then the frame's complete list.
// Add it after the InputSystem. Works the same headless (the quads are just not drawn).
#pragma once

#include <string_view>
#include <vector>

#include "common/vec.h"
#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/focus.h"

namespace tb {
class GameObject;
class RectTransform;
}  // namespace tb

namespace tb::ui {

class UiSystem : public EngineSystem {
 public:
  UiSystem();  // becomes the current system (ui::Click, CurrentDrawList read it)
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  void OnUiInput() override;
  void BeforeGui() override;
  void AfterGui() override;
  void BeforeSceneUnload() override;

  // The topmost element taking presses at `screenPixels` (top-left origin), or null.
  GameObject* Pick(Vec2 screenPixels);
  // Presses and releases at `screenPixels` through the pointer path.
  void Press(Vec2 screenPixels);
  void Release(Vec2 screenPixels);
  // Presses and releases the named active button at its centre; false when no active object has
  // that name, it has no Button, or the press does not reach it (hidden, switched off, covered).
  bool Click(std::string_view objectName);

  const DrawList& List() const { return list_; }
  // The GUI pass appends its quads here, after the retained UI's.
  DrawList& GuiList() { return list_; }
  static UiSystem* Current();
  // How many times a Text component was laid out (unchanged labels reuse their last layout).
  uint64_t TextLayouts() const;

 private:
  DrawList list_;
  Handle lastClicked_;
  ButtonFocus focus_;
  std::vector<FocusTarget> targets_;  // filled only when a focus or back command comes
  void HandleCommands(input::InputDevice& device);
  UiSystem* previous_ = nullptr;
  struct State;
  State* state_;
};

// Convenience on the current system (false / null without one).
bool Click(std::string_view objectName);
GameObject* Pick(Vec2 screenPixels);

}  // namespace tb::ui
