// SPDX-License-Identifier: MIT
// Builds a validated scene in passes: create every object and component, then (when the scene
// takes over) parent them, set fields, resolve references by id, and run the creation hooks.
// Creation can be spread over several frames, which is how an asynchronous load moves its bar.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/scene_data.h"

namespace tb {

class Engine;
class Component;

class SceneBuilder {
 public:
  SceneBuilder(Engine& engine, std::shared_ptr<const SceneData> data);
  // Creates up to `budget` more objects (not yet live). True once every object exists.
  bool CreateSome(size_t budget);
  bool AllCreated() const { return next_ >= data_->objects.size(); }
  float CreatedFraction() const;
  // Makes the scene live: hierarchy, fields, references, creation hooks. Creates what is left first.
  void Activate();

 private:
  Engine& engine_;
  std::shared_ptr<const SceneData> data_;
  size_t next_ = 0;
  std::vector<std::unique_ptr<GameObject>> staged_;
  std::vector<std::vector<Component*>> components_;
};

}  // namespace tb
