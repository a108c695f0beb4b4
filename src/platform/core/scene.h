// SPDX-License-Identifier: MIT
// The scene system as game code uses it: the active scene, loading, finding and destroying.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tb {

class GameObject;

// The handle of an asynchronous scene load. The load reads and parses the file off the game
// thread, then builds the objects on it; the new scene takes over as soon as it is ready.
class AsyncSceneLoad {
 public:
  struct State;
  AsyncSceneLoad() = default;
  explicit AsyncSceneLoad(std::shared_ptr<State> state) : state_(std::move(state)) {}
  bool Valid() const { return static_cast<bool>(state_); }
  // 0..1; reaches 0.9 when everything is parsed and built, 1 once the scene has taken over.
  float Progress() const;
  bool IsDone() const;
  // The scene could not be loaded (a missing or broken file): it never takes over and the current
  // scene stays. Error() says why.
  bool Failed() const;
  std::string Error() const;

 private:
  std::shared_ptr<State> state_;
};

namespace scene {

// Name of the active scene ("Stage3", "Title", ...).
const std::string& ActiveName();
// Replaces the current scene at the end of the frame. A later request in the same frame wins.
void Load(std::string_view name);
// Starts an asynchronous load; the scene replaces the current one when it is ready.
AsyncSceneLoad LoadAsync(std::string_view name);
// The first active object with exactly this name, or null.
GameObject* Find(std::string_view name);
// Destroys the object (and its children) at the end of the frame.
void Destroy(GameObject& object);
// Keeps the object (a root) across scene loads.
void KeepAcrossLoads(GameObject& object);

}  // namespace scene
}  // namespace tb
