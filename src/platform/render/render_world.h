// SPDX-License-Identifier: MIT
// The drawable things of the running scene: components add themselves while they are active,
// so the renderer never walks the whole object list.
#pragma once

#include <algorithm>
#include <vector>

namespace tb {
class MeshRenderer;
class Camera;
class DirectionalLight;
}  // namespace tb

namespace tb::render_detail {

// Pointers in activation order. Adding twice or removing an absent one changes nothing.
template <class T>
class Registry {
 public:
  void Add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  }
  void Remove(T* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it != items_.end()) items_.erase(it);
  }
  const std::vector<T*>& Items() const { return items_; }

 private:
  std::vector<T*> items_;
};

Registry<MeshRenderer>& MeshRenderers();
Registry<Camera>& Cameras();
Registry<DirectionalLight>& Lights();

}  // namespace tb::render_detail
