// SPDX-License-Identifier: MIT
// Button: fires its press bindings when a press is released over the same button it went down
// on. A switched-off button (`interactable` false) still shows its picture and label but ignores
// presses. Presses reach a button through any element on it or below it in the hierarchy (its
// label, its picture), unless a nearer element up the chain takes them.
//
// Scene files bind presses to operations by name:
//   {"type": "Button", "onClick": [
//     {"target": "pauseButton", "component": "PauseButton", "operation": "PauseAction"}]}
// The target object, the component type and the operation are checked when the scene loads.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/color.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/reflection.h"

namespace tb {

namespace ui {
class UiSystem;
}

// One press binding: call `operation` of the `component` on the object `target`.
struct PressBinding {
  Handle target;                       // the object, resolved when the button fires
  std::string targetName;              // for messages and dumps
  std::string component;               // registered type name
  std::string operation;               // registered operation (or routine) name
  GameObject* targetObject = nullptr;  // while the scene is built, before objects have handles
};

template <>
struct FieldCodec<PressBinding> {
  static constexpr FieldKind kKind = FieldKind::Object;
  static std::string Check(const Json& v, const ReferenceChecker& refs);
  static void Read(PressBinding& out, const Json& v, const ReferenceResolver& refs);
  static void Write(Json& out, const PressBinding& v);
};

class Button : public Component {
 public:
  bool interactable = true;
  std::vector<PressBinding> onClick;
  Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};  // multiplies the button's own Image while held
  Color disabledTint = Color::White();           // multiplies it while switched off
  bool focusable = true;                         // the arrow keys / d-pad can move the focus onto it
  bool cancel = false;                           // Back (Esc, a controller's B) presses it while it can be pressed

  static void Describe(TypeBuilder<Button>& t);
  void OnCreate() override;

  // Runs every binding now (and the code listeners), whatever `interactable` says; the pointer
  // path checks that first. A binding whose target is gone or lacks the component/operation
  // writes one warning and is skipped.
  void Fire();
  // Code-built menus can listen too (set up at load time, not per frame).
  void AddClickListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

  // True while a press that went down on this button is held.
  bool IsPressed() const { return pressed_; }

 private:
  friend class ui::UiSystem;
  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false;
};

}  // namespace tb
