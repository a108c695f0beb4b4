// SPDX-License-Identifier: MIT
#include "platform/services/board_client.h"

#include <fcntl.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/leaderboard_overlay.h"
#include "platform/services/social.h"

namespace tb::services {
namespace {

using nlohmann::json;

constexpr int kPollMillis = 500;      // between looks at a submitted run's status
constexpr int kPollLimit = 240;       // two minutes of looking, then it is left queued

std::string ErrorText(const httplib::Result& res) {
  if (!res) return "the world board cannot be reached (" + httplib::to_string(res.error()) + ")";
  try {
    const json body = json::parse(res->body);
    if (body.contains("error")) return body["error"].get<std::string>();
  } catch (const std::exception&) {
  }
  return "the world board answered " + std::to_string(res->status);
}

// The id and token, written whole and readable by this account only.
bool WriteCredentials(const std::filesystem::path& file, const std::string& player, const std::string& token) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  const std::filesystem::path temporary = file.string() + ".new";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  const std::string text = json{{"player", player}, {"token", token}}.dump() + "\n";
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written) return false;
  std::filesystem::rename(temporary, file, ec);
  return !ec;
}

}  // namespace

BoardClient::BoardClient(std::string url, std::filesystem::path credentialsFile)
    : url_(std::move(url)), credentialsFile_(std::move(credentialsFile)) {
  std::ifstream in(credentialsFile_);
  if (in) {
    try {
      const json saved = json::parse(in);
      player_ = saved.value("player", "");
      token_ = saved.value("token", "");
    } catch (const std::exception&) {
      log::Warning("world board: " + credentialsFile_.string() + " cannot be read; this device registers again");
    }
  }
  worker_ = std::thread([this] { WorkerLoop(); });
}

BoardClient::~BoardClient() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void BoardClient::Post(Job job) {
  ++pending_;
  {
    std::lock_guard guard(lock_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void BoardClient::WorkerLoop() {
  for (;;) {
    Job job;
    {
      std::unique_lock guard(lock_);
      wake_.wait(guard, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    std::function<void()> answer;
    try {
      answer = job();
    } catch (const std::exception& e) {
      // A board that answers with something that is not its JSON: say so, keep going.
      answer = [what = std::string(e.what())] { log::Warning("world board: an answer could not be read: " + what); };
    }
    std::lock_guard guard(lock_);
    answers_.push_back(std::move(answer));
  }
}

void BoardClient::Poll() {
  std::vector<std::function<void()>> ready;
  {
    std::lock_guard guard(lock_);
    ready.swap(answers_);
  }
  for (auto& answer : ready) {
    --pending_;
    answer();
  }
}

std::string BoardClient::TokenOrRegister(std::string* error) {
  if (!token_.empty()) return token_;
  httplib::Client client(url_);
  client.set_connection_timeout(5, 0);
  auto res = client.Post("/v1/players", "", "text/plain");
  if (!res || res->status != 201) {
    *error = ErrorText(res);
    return "";
  }
  const json body = json::parse(res->body);
  player_ = body.value("id", "");
  token_ = body.value("token", "");
  if (!WriteCredentials(credentialsFile_, player_, token_)) {
    log::Warning("world board: this device's player cannot be kept in " + credentialsFile_.string());
  }
  return token_;
}

void BoardClient::Submit(std::string replayText, std::string stage) {
  lastSubmission_ = Submission{.run = 0, .stage = stage, .status = "sending", .timeMs = -1, .reason = ""};
  Post([this, replayText = std::move(replayText), stage]() -> std::function<void()> {
    Submission result{.run = 0, .stage = stage, .status = "failed", .timeMs = -1, .reason = ""};
    std::string error;
    const std::string token = TokenOrRegister(&error);
    if (token.empty()) {
      result.reason = error;
    } else {
      httplib::Client client(url_);
      client.set_connection_timeout(5, 0);
      const httplib::Headers auth = {{"Authorization", "Bearer " + token}};
      auto res = client.Post("/v1/runs", auth, replayText, "text/plain");
      if (!res || res->status != 202) {
        result.status = res && res->status == 422 ? "rejected" : "failed";
        result.reason = ErrorText(res);
      } else {
        result.run = json::parse(res->body).value("run", 0L);
        result.status = "queued";
        // The verdict follows within seconds; look a while, then leave it to the next visit.
        for (int i = 0; i < kPollLimit; ++i) {
          std::this_thread::sleep_for(std::chrono::milliseconds(kPollMillis));
          {
            std::lock_guard guard(lock_);
            if (stopping_) break;
          }
          auto status = client.Get("/v1/runs/" + std::to_string(result.run));
          if (!status || status->status != 200) continue;
          const json body = json::parse(status->body);
          result.status = body.value("status", result.status);
          if (result.status == "verified") result.timeMs = body.value("time_ms", -1L);
          if (result.status == "rejected" && body["reason"].is_string()) result.reason = body["reason"];
          if (result.status == "verified" || result.status == "rejected") break;
        }
      }
    }
    return [this, result] {
      if (!lastSubmission_ || lastSubmission_->stage == result.stage) lastSubmission_ = result;
      if (result.status == "rejected") log::Warning("world board: the run of " + result.stage + " was refused: " + result.reason);
      stages_.erase(result.stage);  // the next look at the stage asks again
    };
  });
}

void BoardClient::RequestRunFile(long run, RunFileKind kind) {
  downloads_[{run, kind}] = RunDownload{};
  Post([this, run, kind]() -> std::function<void()> {
    RunDownload download;
    download.loading = false;
    httplib::Client client(url_);
    client.set_connection_timeout(5, 0);
    const char* what = kind == RunFileKind::Ghost ? "ghost" : "replay";
    auto res = client.Get("/v1/runs/" + std::to_string(run) + "/" + what);
    if (!res || res->status != 200) {
      download.error = ErrorText(res);
    } else {
      download.text = std::move(res->body);
    }
    return [this, run, kind, download = std::move(download)] { downloads_[{run, kind}] = download; };
  });
}

void BoardClient::RequestStage(const std::string& stage) {
  stages_[stage] = StageBoard{};
  Post([this, stage]() -> std::function<void()> {
    StageBoard board;
    board.loading = false;
    httplib::Client client(url_);
    client.set_connection_timeout(5, 0);
    auto top = client.Get("/v1/stages/" + stage + "/top?n=10");
    if (!top || top->status != 200) {
      board.error = ErrorText(top);
    } else {
      for (const json& row : json::parse(top->body)) {
        board.top.push_back({row.value("rank", 0L), row.value("player", ""), row.value("time_ms", 0L), row.value("run", 0L)});
      }
      if (!token_.empty()) {
        auto mine = client.Get("/v1/stages/" + stage + "/me", {{"Authorization", "Bearer " + token_}});
        if (mine && mine->status == 200) {
          const json row = json::parse(mine->body);
          board.mine = BoardRow{row.value("rank", 0L), row.value("player", ""), row.value("time_ms", 0L), row.value("run", 0L)};
        }
      }
    }
    return [this, stage, board] {
      stages_[stage] = board;
      // An open leaderboard screen shows the answer at once.
      if (Engine::HasCurrent() && !ShownLeaderboardLines(Engine::Current()).empty()) social::ShowLeaderboardUI();
    };
  });
}

}  // namespace tb::services
