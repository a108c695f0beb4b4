// SPDX-License-Identifier: MIT
#include "platform/core/object.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"

namespace tb {

// ---- Transform ----

namespace {
uint64_t gWatchedChanges = 0;
}

uint64_t Transform::WatchedChanges() { return gWatchedChanges; }

// Recursion runs through MarkChanged, so every descendant's count goes up and watched ones are
// counted too.
void Transform::PassChangeOn() {
  if (watched_) ++gWatchedChanges;
  for (Transform* child : children_) child->MarkChanged();
}

void Transform::SetLocalRotation(Quat rotation) {
  // Normalizing on each store keeps rounding errors from piling up when RotateLocal multiplies
  // onto the same value again and again.
  localRotation_ = rotation.Normalized();
  MarkChanged();
}

void Transform::SetLocalPose(Vec3 position, Quat rotation) {
  localPosition_ = position;
  localRotation_ = rotation.Normalized();
  MarkChanged();
}

void Transform::SetLocalScale(Vec3 scale) {
  localScale_ = scale;
  MarkChanged();
}

Vec3 Transform::Position() const {
  if (!parent_) return localPosition_;
  return parent_->TransformPoint(localPosition_);
}

Quat Transform::Rotation() const {
  if (!parent_) return localRotation_;
  // The parent's rotation stands on the left: the local turn applies first, then the parent's.
  return parent_->Rotation() * localRotation_;
}

Vec3 Transform::LossyScale() const {
  if (!parent_) return localScale_;
  return tb::Scale(parent_->LossyScale(), localScale_);
}

// Scale, then rotate, then move, then the same in each parent. With scale 2, no rotation and
// position (5,0,0), the point (1,0,0) lands at (7,0,0).
Vec3 Transform::TransformPoint(Vec3 local) const {
  const Vec3 scaled = tb::Scale(local, localScale_);
  const Vec3 inParent = localRotation_.Rotate(scaled) + localPosition_;
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, starting from the topmost parent.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vec3 unrotated = localRotation_.Inverse().Rotate(inParent - localPosition_);
  // An axis scaled to zero has lost its coordinate; 0 stands in for it instead of infinity or NaN.
  auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

void Transform::SetPosition(Vec3 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quat rotation) {
  // Solves parent * local = world for the local rotation.
  SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * rotation : rotation);
}

// A world turn multiplies from the left, a local one (RotateLocal) from the right.
void Transform::RotateWorld(Vec3 eulerDegrees) { SetRotation(Quat::FromEuler(eulerDegrees) * Rotation()); }

void Transform::RotateLocal(Vec3 eulerDegrees) { SetLocalRotation(localRotation_ * Quat::FromEuler(eulerDegrees)); }

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  const Quat turn = Quat::AngleAxis(degrees, axis);
  const Vec3 offset = Position() - point;
  SetPosition(point + turn.Rotate(offset));
  // SetPosition leaves the rotation alone, so Rotation() here is still the one from before the
  // turn.
  SetRotation(turn * Rotation());
}

namespace {
uint64_t gTreeGeneration = 1;
}

uint64_t Transform::TreeGeneration() { return gTreeGeneration; }

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_ || parent == this) return;
  ++gTreeGeneration;
  // The world pose must be read while the old parent is still linked.
  const Vec3 worldPosition = Position();
  const Quat worldRotation = Rotation();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    // These convert through the new parent and mark the change themselves. The local scale stays
    // as it is, so the world scale may differ under the new parent.
    SetPosition(worldPosition);
    SetRotation(worldRotation);
  } else {
    MarkChanged();
  }
  // An object without a parent counts as being under an active one.
  owner_.UpdateActiveInHierarchy(parent_ ? parent_->Object().ActiveInHierarchy() : true);
}

// ---- GameObject ----

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)), transform_(*this) {}

// Defined here, where Component is a complete type, as the unique_ptrs need to delete their
// components.
GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const Transform* parent = transform_.Parent();
  // Under a hidden parent just the object's own flag changes; the result stays hidden and no hook
  // runs.
  UpdateActiveInHierarchy(parent ? parent->Object().ActiveInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // Children depend on this result and their own flags, so when it stays the same the whole
  // subtree can be skipped.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Children first when hiding (so their contacts end before the parent's), parent first when
  // showing: the order an observer of the hierarchy expects.
  if (!now) {
    for (Transform* child : transform_.Children()) child->Object().UpdateActiveInHierarchy(now);
  }
  for (auto& component : components_) {
    if (!component->created_) continue;
    if (now && !component->enabled_) {
      // The flag is set before the hook, so a nested call from the hook does not run it twice.
      component->enabled_ = true;
      component->OnEnabled();
    } else if (!now && component->enabled_) {
      component->enabled_ = false;
      component->OnDisabled();
    }
  }
  if (now) {
    for (Transform* child : transform_.Children()) child->Object().UpdateActiveInHierarchy(now);
  }
}

// Matches the component's own type name; unlike the template version it does not find derived
// types by their base.
Component* GameObject::GetComponent(std::string_view typeName) const {
  for (const auto& component : components_) {
    if (component->Type().name == typeName) return component.get();
  }
  return nullptr;
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component, const TypeInfo* type, bool runCreateHook) {
  // The reference outlives the move: the component stays at its heap address, whatever the vector
  // does.
  Component& added = *component;
  added.object_ = this;
  added.type_ = type;
  components_.push_back(std::move(component));
  ++gTreeGeneration;
  // Owner, type and list entry are set by now, so a creation hook can already find the component
  // through its object.
  engine_.AdoptComponent(*this, added, type, runCreateHook);
  return added;
}

}  // namespace tb
