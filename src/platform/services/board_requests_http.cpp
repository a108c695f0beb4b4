// SPDX-License-Identifier: MIT
// The desktop backend of BoardRequests: one worker thread sends the requests in turn over one
// keep-alive connection, and hands each answer back for the game thread's Poll. The HTTP itself is
// in a module the worker loads on the first request (board_http_module.h).
#include <dlfcn.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/i18n/language.h"
#include "platform/services/board_http_module.h"
#include "platform/services/board_requests.h"

namespace tb::services {
namespace {

// "https://host:port/some/prefix" -> {"https://host:port", "/some/prefix"}: a board may sit below
// a path of its proxy's host.
std::pair<std::string, std::string> SplitUrl(const std::string& url) {
  const size_t scheme = url.find("://");
  const size_t path = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  if (path == std::string::npos) return {url, ""};
  return {url.substr(0, path), url.substr(path)};
}

// The module's functions, looked up once per process; the module stays loaded until exit.
struct HttpModule {
  decltype(&tiltball_board_http_open) open = nullptr;
  decltype(&tiltball_board_http_exchange) exchange = nullptr;
  decltype(&tiltball_board_http_close) close = nullptr;
  std::string error;  // why it could not be loaded, for the player
};

// Installed beside the program's own folder (PREFIX/lib/.../tiltball); a program run from its
// build tree also takes the one the build put there. An installed program never loads code from
// the folder it was built in: that path may be anybody's on the player's machine.
std::vector<std::filesystem::path> ModuleCandidates() {
  std::vector<std::filesystem::path> candidates;
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) candidates.push_back(self.parent_path() / ".." / TILTBALL_BOARD_HTTP_INSTALLED);
#if defined(TILTBALL_BOARD_HTTP_BUILT) && defined(TILTBALL_BUILD_TREE)
  std::error_code treeError;
  const std::string tree = std::filesystem::weakly_canonical(TILTBALL_BUILD_TREE, treeError).string() + "/";
  if (!error && self.lexically_normal().string().rfind(tree, 0) == 0)
    candidates.emplace_back(TILTBALL_BOARD_HTTP_BUILT);
#endif
  return candidates;
}

const HttpModule& LoadHttpModule() {
  static const HttpModule module = [] {
    HttpModule loaded;
    void* handle = nullptr;
    std::string tried;
    for (const auto& candidate : ModuleCandidates()) {
      std::error_code error;
      if (!std::filesystem::is_regular_file(candidate, error)) {
        tried += (tried.empty() ? "" : ", ") + candidate.lexically_normal().string();
        continue;
      }
      handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (handle) break;
      loaded.error = dlerror();
      return loaded;
    }
    if (!handle) {
      loaded.error = "libtiltball_board_http.so is not installed (looked for " + tried + ")";
      return loaded;
    }
    loaded.open = reinterpret_cast<decltype(loaded.open)>(dlsym(handle, "tiltball_board_http_open"));
    loaded.exchange = reinterpret_cast<decltype(loaded.exchange)>(dlsym(handle, "tiltball_board_http_exchange"));
    loaded.close = reinterpret_cast<decltype(loaded.close)>(dlsym(handle, "tiltball_board_http_close"));
    if (!loaded.open || !loaded.exchange || !loaded.close) {
      loaded = {};
      loaded.error = "libtiltball_board_http.so is not this game's (its functions are missing)";
    }
    return loaded;
  }();
  return module;
}

}  // namespace

struct BoardRequests::Backend {
  explicit Backend(std::string address) : url(std::move(address)) {
    worker = std::thread([this] { Work(); });
  }
  ~Backend() {
    {
      std::lock_guard guard(lock);
      stopping = true;
    }
    wake.notify_all();
    worker.join();
  }

  void Work() {
    const auto [origin, prefix] = SplitUrl(url);
    const HttpModule* http = nullptr;
    void* client = nullptr;
    for (;;) {
      std::pair<BoardRequest, OnAnswer> next;
      {
        std::unique_lock guard(lock);
        wake.wait(guard, [this] { return stopping || !waiting.empty(); });
        if (stopping) break;
        next = std::move(waiting.front());
        waiting.pop_front();
      }
      if (!http) {
        http = &LoadHttpModule();
        if (http->open) client = http->open(origin.c_str());
      }
      BoardAnswer answer;
      if (client) {
        http->exchange(client, prefix.c_str(), &next.first, &answer);
      } else {
        answer.error = "its HTTPS support cannot be loaded: " + (http->error.empty() ? "no client" : http->error);
      }
      // The module gives the network's own detail; the sentence around it is in the player's language.
      if (answer.status == 0) {
        answer.error = std::string(i18n::TrId("the world board cannot be reached")) + " (" + answer.error + ")";
      }
      std::lock_guard guard(lock);
      answered.emplace_back(std::move(answer), std::move(next.second));
    }
    if (client) http->close(client);
  }

  std::string url;
  std::mutex lock;
  std::condition_variable wake;
  std::deque<std::pair<BoardRequest, OnAnswer>> waiting;
  std::vector<std::pair<BoardAnswer, OnAnswer>> answered;
  std::vector<std::pair<BoardAnswer, OnAnswer>> running;  // game thread: the answers of this Poll
  bool stopping = false;
  std::thread worker;
};

BoardRequests::BoardRequests(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  backend_ = std::make_unique<Backend>(std::move(url));
}

BoardRequests::~BoardRequests() = default;

void BoardRequests::Send(BoardRequest request, OnAnswer onAnswer) {
  {
    std::lock_guard guard(backend_->lock);
    backend_->waiting.emplace_back(std::move(request), std::move(onAnswer));
  }
  backend_->wake.notify_one();
}

void BoardRequests::Poll() {
  std::vector<std::pair<BoardAnswer, OnAnswer>>& ready = backend_->running;
  {
    std::lock_guard guard(backend_->lock);
    if (backend_->answered.empty()) return;
    ready.swap(backend_->answered);
  }
  for (auto& [answer, onAnswer] : ready) onAnswer(std::move(answer));
  ready.clear();
}

}  // namespace tb::services
