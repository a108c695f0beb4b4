// SPDX-License-Identifier: MIT
// The browser backend of BoardRequests: each request is one emscripten_fetch (the page's
// XMLHttpRequest, asynchronous; there are no threads). Its completion arrives from the browser's
// event loop between two frames and is held until the game's Poll, as on the desktop. A page on
// another origin than the board's reads answers only where the board allows that origin
// (tiltball-board --allow-origin).
#include <emscripten/fetch.h>

#include <cstring>
#include <map>

#include "platform/i18n/language.h"
#include "platform/services/board_requests.h"

namespace tb::services {
namespace {

constexpr unsigned kTimeoutMillis = 20000;

// What one request keeps alive until its completion: the header texts the fetch points at, and
// where its answer goes. Requests are found by number, so a completion that arrives after its
// BoardRequests is gone finds nothing and is dropped.
struct InFlight {
  BoardRequests::OnAnswer onAnswer;
  std::vector<std::pair<BoardAnswer, BoardRequests::OnAnswer>>* answered = nullptr;
  std::vector<std::string> headerTexts;
  std::vector<const char*> headers;  // name, value, ..., null
  std::string url;
  std::string body;
};

std::map<unsigned, InFlight>& InFlightRequests() {
  static std::map<unsigned, InFlight> requests;
  return requests;
}

void Completed(emscripten_fetch_t* fetch) {
  const unsigned id = static_cast<unsigned>(reinterpret_cast<uintptr_t>(fetch->userData));
  auto& requests = InFlightRequests();
  auto it = requests.find(id);
  if (it != requests.end()) {
    BoardAnswer answer;
    answer.status = fetch->status;
    if (fetch->data && fetch->numBytes > 0) answer.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    if (answer.status == 0)
      answer.error =
          i18n::TrId("the world board cannot be reached");  // offline, refused, timed out, or not allowing this site
    it->second.answered->emplace_back(std::move(answer), std::move(it->second.onAnswer));
    requests.erase(it);
  }
  emscripten_fetch_close(fetch);
}

}  // namespace

struct BoardRequests::Backend {
  std::string url;
  std::vector<unsigned> sent;  // requests still out, to drop on destruction
  std::vector<std::pair<BoardAnswer, OnAnswer>> answered;
  std::vector<std::pair<BoardAnswer, OnAnswer>> running;  // the answers of this Poll
};

BoardRequests::BoardRequests(std::string url) : backend_(std::make_unique<Backend>()) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  backend_->url = std::move(url);
}

BoardRequests::~BoardRequests() {
  for (unsigned id : backend_->sent) InFlightRequests().erase(id);
}

void BoardRequests::Send(BoardRequest request, OnAnswer onAnswer) {
  static unsigned nextId = 0;
  const unsigned id = ++nextId;
  InFlight& flight = InFlightRequests()[id];
  flight.onAnswer = std::move(onAnswer);
  flight.answered = &backend_->answered;
  flight.url = backend_->url + request.path;
  flight.body = std::move(request.body);
  if (request.method == "POST" || !flight.body.empty()) request.headers.emplace_back("Content-Type", "text/plain");
  for (auto& [name, value] : request.headers) {
    flight.headerTexts.push_back(std::move(name));
    flight.headerTexts.push_back(std::move(value));
  }
  for (const std::string& text : flight.headerTexts) flight.headers.push_back(text.c_str());
  flight.headers.push_back(nullptr);

  // The finished requests' numbers go before a new one is added, so the list stays short.
  std::erase_if(backend_->sent, [](unsigned sentId) { return !InFlightRequests().contains(sentId); });
  backend_->sent.push_back(id);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strncpy(attr.requestMethod, request.method.c_str(), sizeof(attr.requestMethod) - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
  attr.timeoutMSecs = kTimeoutMillis;
  attr.requestHeaders = flight.headers.data();
  if (!flight.body.empty()) {
    attr.requestData = flight.body.data();
    attr.requestDataSize = flight.body.size();
  }
  attr.userData = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
  attr.onsuccess = Completed;
  attr.onerror = Completed;
  emscripten_fetch(&attr, flight.url.c_str());
}

void BoardRequests::Poll() {
  std::vector<std::pair<BoardAnswer, OnAnswer>>& ready = backend_->running;
  if (backend_->answered.empty()) return;
  ready.swap(backend_->answered);
  for (auto& [answer, onAnswer] : ready) onAnswer(std::move(answer));
  ready.clear();
}

}  // namespace tb::services
