// SPDX-License-Identifier: MIT
// The desktop backend of BoardRequests: one worker thread sends the requests in turn over one
// keep-alive connection, and hands each answer back for the game thread's Poll.
#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/i18n/language.h"
#include "platform/services/board_requests.h"

namespace tb::services {
namespace {

constexpr time_t kConnectSeconds = 5;
constexpr time_t kReadSeconds = 15;  // a large replay on a slow line

// "https://host:port/some/prefix" -> {"https://host:port", "/some/prefix"}: a board may sit below
// a path of its proxy's host.
std::pair<std::string, std::string> SplitUrl(const std::string& url) {
  const size_t scheme = url.find("://");
  const size_t path = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  if (path == std::string::npos) return {url, ""};
  return {url.substr(0, path), url.substr(path)};
}

BoardAnswer Exchange(httplib::Client& client, const std::string& prefix, const BoardRequest& request) {
  httplib::Headers headers(request.headers.begin(), request.headers.end());
  const std::string path = prefix + request.path;
  httplib::Result result =
      request.method == "POST" ? client.Post(path, headers, request.body, "text/plain") : client.Get(path, headers);
  BoardAnswer answer;
  if (!result) {
    answer.error =
        std::string(i18n::TrId("the world board cannot be reached")) + " (" + httplib::to_string(result.error()) + ")";
    return answer;
  }
  answer.status = result->status;
  answer.body = std::move(result->body);
  return answer;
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
    httplib::Client client(origin);
    client.set_connection_timeout(kConnectSeconds, 0);
    client.set_read_timeout(kReadSeconds, 0);
    client.set_keep_alive(true);
    for (;;) {
      std::pair<BoardRequest, OnAnswer> next;
      {
        std::unique_lock guard(lock);
        wake.wait(guard, [this] { return stopping || !waiting.empty(); });
        if (stopping) return;
        next = std::move(waiting.front());
        waiting.pop_front();
      }
      BoardAnswer answer = Exchange(client, prefix, next.first);
      std::lock_guard guard(lock);
      answered.emplace_back(std::move(answer), std::move(next.second));
    }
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
