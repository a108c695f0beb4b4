// SPDX-License-Identifier: MIT
#include "platform/ui/early_pictures.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "platform/ui/stb_wrap.h"

namespace tb::early_pictures {
namespace {

enum class State { Waiting, Decoding, Done };

struct Entry {
  State state = State::Waiting;
  bool ok = false;
  Decoded picture;
};

// The entries, guarded by `lock`; each worker decodes outside the lock into a picture of its
// own and files it under the lock.
struct Store {
  std::mutex lock;
  std::condition_variable changed;
  std::map<std::string, Entry, std::less<>> entries;
  std::vector<std::thread> workers;
  bool stopping = false;

  ~Store() { Stop(); }

  // Decodes waiting files until Stop; a worker with nothing to do waits for more.
  void Work() {
    std::unique_lock guard(lock);
    for (;;) {
      auto next = entries.end();
      changed.wait(guard, [&] {
        next = std::find_if(entries.begin(), entries.end(),
                            [](const auto& entry) { return entry.second.state == State::Waiting; });
        return stopping || next != entries.end();
      });
      if (stopping) return;
      next->second.state = State::Decoding;
      const std::string file = next->first;
      guard.unlock();
      Decoded picture;
      const bool ok = stb::DecodePngFile(file, picture.width, picture.height, picture.rgba);
      guard.lock();
      // Still there: Take waits for a file being decoded, and Stop joins before it clears.
      if (auto it = entries.find(file); it != entries.end()) {
        it->second.state = State::Done;
        it->second.ok = ok;
        it->second.picture = std::move(picture);
      }
      changed.notify_all();
    }
  }

  void Stop() {
    std::vector<std::thread> running;
    {
      std::lock_guard guard(lock);
      stopping = true;
      running.swap(workers);
    }
    changed.notify_all();
    for (std::thread& worker : running) worker.join();
    std::lock_guard guard(lock);
    entries.clear();
    stopping = false;
  }
};

Store& Get() {
  static Store store;
  return store;
}

}  // namespace

void Start(const std::vector<std::string>& files) {
#ifdef __EMSCRIPTEN__
  (void)files;
#else
  // Two: a sky's six faces and the title's sprites take about as long on two cores as the driver
  // takes to load; each thread more costs the window's peak its own malloc arena.
  constexpr size_t kWorkers = 2;
  Store& store = Get();
  std::lock_guard guard(store.lock);
  for (const std::string& file : files) store.entries.try_emplace(file);
  while (store.workers.size() < kWorkers) store.workers.emplace_back([&store] { store.Work(); });
  store.changed.notify_all();
#endif
}

std::optional<Decoded> Take(const std::string& file) {
  Store& store = Get();
  std::unique_lock guard(store.lock);
  auto it = store.entries.find(file);
  if (it == store.entries.end()) return std::nullopt;
  if (it->second.state == State::Waiting) {
    store.entries.erase(it);
    return std::nullopt;
  }
  store.changed.wait(guard, [&] {
    it = store.entries.find(file);
    return it == store.entries.end() || it->second.state == State::Done;
  });
  if (it == store.entries.end()) return std::nullopt;
  std::optional<Decoded> picture;
  if (it->second.ok) picture = std::move(it->second.picture);
  store.entries.erase(it);
  return picture;
}

void Finish() { Get().Stop(); }

void WaitUntilDecoded() {
  Store& store = Get();
  std::unique_lock guard(store.lock);
  store.changed.wait(guard, [&] {
    return store.workers.empty() || std::all_of(store.entries.begin(), store.entries.end(),
                                                [](const auto& entry) { return entry.second.state == State::Done; });
  });
}

size_t Pending() {
  Store& store = Get();
  std::lock_guard guard(store.lock);
  return store.entries.size();
}

}  // namespace tb::early_pictures
