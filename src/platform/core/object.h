// SPDX-License-Identifier: MIT
// Scene objects: name, tag, active flag, transform with parent, and components.
//
// Objects are owned by the engine. Hiding a parent hides its children; finding by name sees
// active objects only. Destroying takes effect at the end of the frame.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/quat.h"
#include "common/vec.h"
#include "platform/core/handle.h"

namespace tb {

class Component;
class GameObject;
class Engine;
struct TypeInfo;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  // Relative to the parent (the world when there is none).
  Vec3 LocalPosition() const { return localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vec3 position) {
    localPosition_ = position;
    MarkChanged();
  }
  void SetLocalRotation(Quat rotation);
  // Both at once: one change for the transform and its children instead of two.
  void SetLocalPose(Vec3 position, Quat rotation);
  void SetLocalScale(Vec3 scale);
  Vec3 LocalEulerAngles() const { return localRotation_.ToEuler(); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::FromEuler(degrees)); }

  // World space.
  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 LossyScale() const;  // product of the scales up the chain, ignoring rotation
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  Vec3 EulerAngles() const { return Rotation().ToEuler(); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::FromEuler(degrees)); }
  Vec3 Forward() const { return Rotation().Forward(); }
  Vec3 Right() const { return Rotation().Right(); }
  Vec3 Up() const { return Rotation().Up(); }

  // Turns by Euler angles (degrees, Z then X then Y) about the world axes.
  void RotateWorld(Vec3 eulerDegrees);
  // Turns by Euler angles about the object's own axes.
  void RotateLocal(Vec3 eulerDegrees);
  // Turns the object about `axis` (world) through `point` (world) by `degrees`.
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  void Translate(Vec3 worldOffset) { SetPosition(Position() + worldOffset); }

  // Points in world space from this object's local space and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  Transform* Parent() const { return parent_; }
  // Keeps the world pose by default, like moving an object in an editor's hierarchy.
  void SetParent(Transform* parent, bool keepWorldPose = true);
  std::span<Transform* const> Children() const { return children_; }
  // Increases whenever any object in the process gains or loses a parent or gains a component,
  // so a system can keep what it derived from the tree (the UI's element lists) until then.
  static uint64_t TreeGeneration();

  GameObject& Object() const { return owner_; }

  // Increases whenever this transform's world pose changes (also through a parent). Systems that
  // mirror poses (physics, drawing) compare it with the value they last saw.
  uint64_t ChangeCount() const { return changeCount_; }
  // From now on a change of this transform also counts in WatchedChanges (never undone: a
  // watcher that stops caring only looks once more). Physics watches its static pieces this way
  // and need not look at each of them every step while none of them moved.
  void WatchChanges() { watched_ = true; }
  // Increases whenever a watched transform changes.
  static uint64_t WatchedChanges();

 private:
  // Inline for the common transform that nobody watches and that has no children (a body's pose
  // written back every step).
  void MarkChanged() {
    ++changeCount_;
    if (watched_ || !children_.empty()) PassChangeOn();
  }
  void PassChangeOn();  // counts a watched change, marks the children

  GameObject& owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t changeCount_ = 1;
  bool watched_ = false;
};

class GameObject {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // The object's own flag, and whether it and all its parents are active.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Shows or hides the object and, through it, its children.
  void SetActive(bool active);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  // Some component here overrides a trigger hook (or is of a type the registry does not know).
  bool HearsTriggers() const { return triggerHearers_ > 0; }
  // The same for the contact hooks (begin, continue, end).
  bool HearsContacts() const { return contactHearers_ > 0; }

  // The first component that is a T (or derives from it), or null.
  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
      if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
    return found;
  }
  // By registered type name, exact.
  Component* GetComponent(std::string_view typeName) const;
  std::span<const std::unique_ptr<Component>> Components() const { return components_; }

  // Adds a component at run time (defined in reflection.h); its creation hook runs at once.
  template <class T>
  T& AddComponent();

  bool IsPersistent() const { return persistent_; }
  bool IsDestroyPending() const { return destroyPending_; }
  Handle GetHandle() const { return handle_; }
  // Which load built this object; persistent objects keep the number of their first scene.
  uint32_t SceneId() const { return sceneId_; }
  Engine& GetEngine() const { return engine_; }

 private:
  friend class Engine;
  friend class SceneBuilder;
  friend class Transform;
  Component& AttachComponent(std::unique_ptr<Component> component, const TypeInfo* type, bool runCreateHook);
  void UpdateActiveInHierarchy(bool parentActive);

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool destroyPending_ = false;
  bool dead_ = false;  // destroyed; freed when the engine compacts its lists
  Handle handle_;
  uint32_t sceneId_ = 0;
  int triggerHearers_ = 0;
  int contactHearers_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace tb
