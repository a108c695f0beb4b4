// SPDX-License-Identifier: MIT
// References to scene objects and components that may outlive them: the stage state keeps
// them across scene loads.
//
// They hold the engine's generation-checked handles, so once the stage that owned an object is
// gone they read back null instead of pointing at freed memory: the "globals" dump reads them in
// the title screen too. Handles belong to one engine; a test that builds a new engine resets the
// stage state first.
#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"
#include "platform/core/reflection.h"

namespace tb {

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(GameObject* object) : handle_(object ? object->GetHandle() : Handle{}) {}  // NOLINT: implicit

  // The object, or null when the reference is empty or the object is gone.
  GameObject* Get() const { return handle_ && Engine::HasCurrent() ? Engine::Current().Resolve(handle_) : nullptr; }
  GameObject* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // Shows or hides the object; does nothing when it is empty or gone.
  void SetActive(bool active) const {
    if (GameObject* object = Get()) object->SetActive(active);
  }

 private:
  Handle handle_;
};

template <class C>
class ComponentRef {
 public:
  ComponentRef() = default;
  ComponentRef(C* component) : handle_(component ? component->GetHandle() : Handle{}) {}  // NOLINT: implicit

  // The component, or null when the reference is empty or the component is gone.
  C* Get() const {
    if (!handle_ || !Engine::HasCurrent()) return nullptr;
    return static_cast<C*>(Engine::Current().ResolveComponent(handle_));
  }
  C* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  Handle handle_;
};

// State dumps show a reference as its object's name ("Object/Type" for a component), or null.
template <>
struct FieldCodec<ObjectRef> {
  static constexpr FieldKind kKind = FieldKind::Object;
  static void Write(Json& out, const ObjectRef& v) { field_codec::WriteObject(out, v.Get()); }
};
template <class C>
struct FieldCodec<ComponentRef<C>> {
  static constexpr FieldKind kKind = FieldKind::ComponentRef;
  static void Write(Json& out, const ComponentRef<C>& v) { field_codec::WriteComponent(out, v.Get()); }
};

}  // namespace tb
