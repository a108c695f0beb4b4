// SPDX-License-Identifier: MIT
#include "platform/scene/scene_builder.h"

#include "platform/core/engine.h"
#include "platform/core/reflection.h"

namespace tb {
namespace {

// Looks ids up among the objects being built; inside a prefab its own ids come first.
class BuildResolver : public ReferenceResolver {
 public:
  std::unordered_map<std::string, GameObject*> objects;
  std::unordered_map<std::string, Component*> components;
  std::string scope;

  // The scope is a plain prefix: with scope "lamp/", the id "bulb" is looked up as "lamp/bulb"
  // first and as "bulb" only when that is absent.
  GameObject* FindObject(std::string_view id) const override {
    if (!scope.empty()) {
      if (auto it = objects.find(scope + std::string(id)); it != objects.end()) return it->second;
    }
    auto it = objects.find(std::string(id));
    return it == objects.end() ? nullptr : it->second;
  }

  // For each key, a component's own id is tried before an object's id, which stands for the first
  // of its components that `accepts` takes. A refused match does not end the search; the unscoped
  // key still gets its turn.
  Component* FindComponent(std::string_view id, const std::function<bool(Component&)>& accepts) const override {
    for (const std::string& key : {scope + std::string(id), std::string(id)}) {
      if (auto it = components.find(key); it != components.end() && accepts(*it->second)) return it->second;
      if (auto it = objects.find(key); it != objects.end()) {
        for (const auto& component : it->second->Components()) {
          if (accepts(*component)) return component.get();
        }
      }
      // With no scope both keys are the same, so a second round would find nothing new.
      if (scope.empty()) break;
    }
    return nullptr;
  }
};

}  // namespace

SceneBuilder::SceneBuilder(Engine& engine, std::shared_ptr<const SceneData> data)
    : engine_(engine), data_(std::move(data)) {
  staged_.reserve(data_->objects.size());
  components_.reserve(data_->objects.size());
}

float SceneBuilder::CreatedFraction() const {
  // An empty scene counts as done, which also avoids dividing zero by zero.
  if (data_->objects.empty()) return 1.0f;
  return static_cast<float>(next_) / static_cast<float>(data_->objects.size());
}

// `next_` carries over between calls while `made` starts again: 25 objects with a budget of 10
// stand at 10, 20, then 25, and the third call returns true.
bool SceneBuilder::CreateSome(size_t budget) {
  for (size_t made = 0; made < budget && next_ < data_->objects.size(); ++made, ++next_) {
    const ObjectData& desc = data_->objects[next_];
    auto object = std::make_unique<GameObject>(engine_, desc.name);
    object->tag_ = desc.tag;
    std::vector<Component*> made_components;
    for (const ComponentData& compDesc : desc.components) {
      auto component = compDesc.type->create();
      component->object_ = object.get();
      component->type_ = compDesc.type;
      made_components.push_back(component.get());
      object->components_.push_back(std::move(component));
    }
    // Kept in the order of the description, so `components_[i][c]` always belongs to
    // `objects[i].components[c]`; Activate pairs them by index.
    components_.push_back(std::move(made_components));
    staged_.push_back(std::move(object));
  }
  return AllCreated();
}

// Runs once per builder: the staged objects are handed over here, while `next_` stays at the end,
// so they are not made again.
void SceneBuilder::Activate() {
  CreateSome(data_->objects.size());
  const auto& descs = data_->objects;
  BuildResolver resolver;
  for (size_t i = 0; i < descs.size(); ++i) {
    resolver.objects.emplace(descs[i].id, staged_[i].get());
    for (size_t c = 0; c < descs[i].components.size(); ++c) {
      if (!descs[i].components[c].id.empty()) resolver.components.emplace(descs[i].components[c].id, components_[i][c]);
    }
  }
  for (const auto& [alias, id] : data_->aliases) {
    // `emplace` keeps an existing entry, so an alias cannot displace an object's real id; an alias
    // whose target is unknown is dropped.
    if (auto it = resolver.objects.find(id); it != resolver.objects.end()) resolver.objects.emplace(alias, it->second);
  }
  // Hierarchy and pose. Everything starts active; flags are applied once the tree is complete.
  for (size_t i = 0; i < descs.size(); ++i) {
    GameObject& object = *staged_[i];
    Transform& transform = object.GetTransform();
    // A negative index marks a root. As every object already exists, a parent may come later in
    // the list than its child.
    if (descs[i].parent >= 0) transform.SetParent(&staged_[descs[i].parent]->GetTransform(), false);
    transform.SetLocalPosition(descs[i].position);
    transform.SetLocalRotation(descs[i].rotation);
    transform.SetLocalScale(descs[i].scale);
  }
  for (size_t i = 0; i < descs.size(); ++i) {
    if (!descs[i].active) staged_[i]->SetActive(false);  // no hooks yet: nothing is created
  }
  // Fields, with references resolved among the new objects.
  for (size_t i = 0; i < descs.size(); ++i) {
    // The scope belongs to the object whose fields are being set, so it changes before each
    // object's references are resolved.
    resolver.scope = descs[i].scope;
    for (size_t c = 0; c < descs[i].components.size(); ++c) {
      for (const auto& [field, value] : descs[i].components[c].fields)
        field->apply(*components_[i][c], value, resolver);
    }
  }
  // The objects join the engine, then every creation hook runs, in file order.
  std::vector<GameObject*> live;
  live.reserve(staged_.size());
  // Only ownership moves; the objects keep their addresses, so the pointers in `components_` and
  // the references just set stay valid.
  for (auto& object : staged_) live.push_back(engine_.AdoptObject(std::move(object)));
  staged_.clear();
  for (size_t i = 0; i < live.size(); ++i) {
    for (Component* component : components_[i]) engine_.AdoptComponent(*live[i], *component, &component->Type(), false);
  }
  // A separate loop, so that every component is adopted before the first hook runs and a hook can
  // reach objects later in the file.
  for (size_t i = 0; i < live.size(); ++i) {
    for (Component* component : components_[i]) engine_.RunCreateHook(*component);
  }
}

}  // namespace tb
