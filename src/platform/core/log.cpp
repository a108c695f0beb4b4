// SPDX-License-Identifier: MIT
#include "platform/core/log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace tb::log {
namespace {

using HandlerList = std::vector<std::pair<int, Handler>>;

// The handler list is replaced, never changed in place: a line takes the current list by its
// shared pointer (no copy, no heap allocation), so a handler may unregister itself while being
// called and a line written on a loader thread never sees a list half rebuilt.
struct Registry {
  std::mutex mutex;
  std::shared_ptr<const HandlerList> handlers = std::make_shared<const HandlerList>();
  int nextId = 1;
  std::atomic<bool> echo = true;
  std::atomic<bool> verbose = false;
};

Registry& Get() {
  static Registry registry;
  return registry;
}

void Deliver(Level level, std::string_view text) {
  std::shared_ptr<const HandlerList> handlers;
  {
    std::lock_guard lock(Get().mutex);
    handlers = Get().handlers;
  }
  for (const auto& [id, handler] : *handlers) handler(level, text);
}

}  // namespace

void Write(std::string_view line) {
  if (Get().echo && Get().verbose) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  Deliver(Level::Info, line);
}

void Warning(std::string_view text) {
  if (Get().echo) std::fprintf(stderr, "tiltball: warning: %.*s\n", static_cast<int>(text.size()), text.data());
  Deliver(Level::Warning, text);
}

int AddHandler(Handler handler) {
  Registry& registry = Get();
  std::lock_guard lock(registry.mutex);
  const int id = registry.nextId++;
  auto next = std::make_shared<HandlerList>(*registry.handlers);
  next->emplace_back(id, std::move(handler));
  registry.handlers = std::move(next);
  return id;
}

void RemoveHandler(int id) {
  Registry& registry = Get();
  std::lock_guard lock(registry.mutex);
  auto next = std::make_shared<HandlerList>(*registry.handlers);
  std::erase_if(*next, [id](const auto& entry) { return entry.first == id; });
  registry.handlers = std::move(next);
}

void SetEchoToStderr(bool echo) { Get().echo = echo; }

void SetVerbose(bool verbose) { Get().verbose = verbose; }

}  // namespace tb::log
