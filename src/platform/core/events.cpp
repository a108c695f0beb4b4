// SPDX-License-Identifier: MIT
#include "platform/core/events.h"

#include <utility>
#include <vector>

namespace tb::events {
namespace {
// Keeps one process-wide list of listeners under rising ids and calls them in the order they were
// added.
struct Registry {
  std::vector<std::pair<int, Listener>> listeners;
  int nextId = 1;
};
Registry& Get() {
  static Registry registry;
  return registry;
}
}  // namespace

void Emit(std::string_view kind) {
  // Walks a copy, so a listener may add or remove listeners without invalidating this loop.
  auto listeners = Get().listeners;
  for (auto& [id, listener] : listeners) listener(kind);
}

int AddListener(Listener listener) {
  const int id = Get().nextId++;
  Get().listeners.emplace_back(id, std::move(listener));
  return id;
}

void RemoveListener(int id) {
  std::erase_if(Get().listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace tb::events
