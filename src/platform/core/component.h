// SPDX-License-Identifier: MIT
// Components: the behaviours attached to scene objects, and the hooks the engine calls.
//
// Hook order for a newly loaded scene: every OnCreate, then (before the first physics step and
// frame tick) every OnFirstFrame. Per frame: OnPhysicsStep before each fixed step, contact and
// trigger reports after it, OnTick, then due delayed calls and routines, then OnGui.
// Only types that override OnTick / OnPhysicsStep / OnGui join those lists, so a scene of static
// floors costs nothing per frame.
#pragma once

#include <string_view>

#include "platform/core/handle.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace tb {

class Collider;  // defined by the physics module
struct TypeInfo;

// One side of a contact or trigger report, seen from the receiving component.
struct Contact {
  GameObject* other = nullptr;  // object of the other collider (compare its tag)
  Collider* otherCollider = nullptr;
  Collider* ownCollider = nullptr;  // this side's collider (may sit on a child of the body)
  Vec3 point{};                     // a contact point in world space (contacts only)
  Vec3 normal{};                    // pointing from the other collider towards this one
  float relativeSpeed = 0.0f;       // speed of approach when the contact began (m/s)
};

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& Object() const { return *object_; }
  Transform& GetTransform() const { return object_->GetTransform(); }
  const TypeInfo& Type() const { return *type_; }
  Handle GetHandle() const { return handle_; }

  // --- hooks (all optional) ---
  virtual void OnCreate() {}
  virtual void OnFirstFrame() {}
  virtual void OnTick() {}
  virtual void OnPhysicsStep() {}
  virtual void OnGui() {}
  // The object became active / inactive in the hierarchy (also once after OnCreate when active,
  // and once before OnDestroy when it was active).
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnContactBegin(const Contact&) {}
  virtual void OnContactContinue(const Contact&) {}
  virtual void OnContactEnd(const Contact&) {}
  virtual void OnTriggerEntered(const Contact&) {}
  virtual void OnTriggerOccupied(const Contact&) {}
  virtual void OnTriggerLeft(const Contact&) {}
  // true: the application goes to the background; false: it comes back.
  virtual void OnApplicationPause(bool) {}
  virtual void OnDestroy() {}

  // --- services ---
  // Runs this component's registered operation `operation` after `delaySeconds` of scaled time.
  // Dropped if the component is destroyed first (its scene unloads).
  void CallLater(std::string_view operation, float delaySeconds);
  // Starts this component's registered routine by name; its first step runs at once.
  void StartRoutine(std::string_view routine);
  // Starts a routine object directly.
  void StartRoutine(Routine routine);
  void StopAllRoutines();

 private:
  friend class Engine;
  friend class GameObject;
  friend class SceneBuilder;
  GameObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  Handle handle_;
  bool created_ = false;
  bool firstFrameDone_ = false;
  bool enabled_ = false;
  bool hasRoutines_ = false;
};

}  // namespace tb
