#include "platform/core/log.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace tb::log {
namespace {

struct Registry {
  std::vector<std::pair<int, Handler>> handlers;
  int nextId = 1;
  bool echo = true;
};

Registry& Get() {
  static Registry registry;
  return registry;
}

void Deliver(Level level, std::string_view text) {
  // Copy so a handler may unregister itself while being called.
  auto handlers = Get().handlers;
  for (auto& [id, handler] : handlers) handler(level, text);
}

}  // namespace

void Write(std::string_view line) {
  if (Get().echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  Deliver(Level::Info, line);
}

void Warning(std::string_view text) {
  if (Get().echo) std::fprintf(stderr, "tiltball: warning: %.*s\n", static_cast<int>(text.size()), text.data());
  Deliver(Level::Warning, text);
}

int AddHandler(Handler handler) {
  const int id = Get().nextId++;
  Get().handlers.emplace_back(id, std::move(handler));
  return id;
}

void RemoveHandler(int id) {
  auto& handlers = Get().handlers;
  std::erase_if(handlers, [id](const auto& entry) { return entry.first == id; });
}

void SetEchoToStderr(bool echo) { Get().echo = echo; }

}  // namespace tb::log
