// SPDX-License-Identifier: MIT
#include "platform/services/local_social_service.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/leaderboard_overlay.h"

namespace tb::social {
namespace {

SocialService* gService = nullptr;
std::filesystem::path gSettingsFile;

std::filesystem::path SettingsFile() {
  if (!gSettingsFile.empty()) return gSettingsFile;
  // A variable that is set but empty counts as not set, and the default asset is used.
  if (const char* env = std::getenv(kSettingsEnvironment); env && *env) return env;
  return assets::Resolve(kDefaultSettingsAsset);
}

bool ParseScores(const nlohmann::json& list, std::vector<ScoreEntry>& out, std::string& error) {
  if (!list.is_array()) {
    error = "\"scores\" must be a list of {\"user\", \"score\"}";
    return false;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& item = list[i];
    const auto user = item.is_object() ? item.find("user") : item.end();
    const auto score = item.is_object() ? item.find("score") : item.end();
    // Exactly two keys are allowed, so an extra one is an error and not ignored. The score must be
    // written as an integer: 4200 passes, 4200.0 does not.
    if (!item.is_object() || item.size() != 2 || user == item.end() || !user->is_string() || score == item.end() ||
        !score->is_number_integer()) {
      error = "\"scores\" item " + std::to_string(i) + " must be {\"user\": name, \"score\": whole number}";
      return false;
    }
    // Items ahead of a bad one are already in the list when this fails; the caller reads into a
    // local copy that it then drops.
    out.push_back({user->get<std::string>(), score->get<int64_t>()});
  }
  return true;
}

}  // namespace

bool ParseLocalSocialSettings(std::string_view json, LocalSocialSettings& out, std::string& error) {
  // The last argument turns exceptions off: malformed text comes back as a discarded value, which
  // the next check catches.
  const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "expected a JSON object of settings";
    return false;
  }
  // Everything is read into this copy, and `out` is assigned only once each key has passed. Keys
  // left out keep their defaults, so {} is valid.
  LocalSocialSettings settings;
  for (const auto& [key, value] : root.items()) {
    if (key == "userName" || key == "boardTitle") {
      if (!value.is_string()) {
        error = "\"" + key + "\" must be a string";
        return false;
      }
      (key == "userName" ? settings.userName : settings.boardTitle) = value.get<std::string>();
    } else if (key == "failSignIn") {
      if (!value.is_boolean()) {
        error = "\"failSignIn\" must be true or false";
        return false;
      }
      settings.failSignIn = value.get<bool>();
    } else if (key == "scores") {
      if (!ParseScores(value, settings.scores, error)) return false;
    } else {
      error = "unknown setting \"" + key + "\"";
      return false;
    }
  }
  out = std::move(settings);
  return true;
}

void SetSettingsFile(std::filesystem::path file) { gSettingsFile = std::move(file); }

SocialService& Service() { return gService ? *gService : DefaultLocalService(); }

void SetService(SocialService* service) { gService = service; }

LocalUser& GetLocalUser() {
  static LocalUser user;
  return user;
}

LocalSocialService& DefaultLocalService() {
  static LocalSocialService service;
  return service;
}

LocalSocialService::LocalSocialService(LocalSocialSettings settings) : settings_(std::move(settings)) {
  board_ = settings_->scores;
  std::stable_sort(board_.begin(), board_.end(),
                   [](const ScoreEntry& a, const ScoreEntry& b) { return a.score > b.score; });
}

// Fills the settings and the board once, on first use, from const getters too, which is why both
// members are mutable. SetSettingsFile must therefore be called before that first use; a later
// call does not change a service that has already loaded.
void LocalSocialService::EnsureSettings() const {
  if (settings_) return;
  LocalSocialSettings settings;
  const std::filesystem::path file = SettingsFile();
  // An empty path means there is no file to read, and the defaults hold without a warning.
  if (!file.empty()) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    // The stream's state tells a file that could not be opened from one with bad contents. An
    // empty file opens but is not valid JSON, so it also warns and gives the defaults.
    if (!in || !ParseLocalSocialSettings(text.str(), settings, error)) {
      log::Warning("social: " + file.string() + ": " + (in ? error : std::string("cannot be read")) +
                   "; the default settings are used");
      settings = {};
    }
  }
  settings_ = std::move(settings);
  board_ = settings_->scores;
  // RecordScore searches the board by halves, so it must be in descending order from the start;
  // the stable sort keeps tied entries in file order.
  std::stable_sort(board_.begin(), board_.end(),
                   [](const ScoreEntry& a, const ScoreEntry& b) { return a.score > b.score; });
}

const LocalSocialSettings& LocalSocialService::Settings() const {
  EnsureSettings();
  return *settings_;
}

const std::string& LocalSocialService::LocalUserName() const {
  // The function returns a reference, so the empty name for a signed-out user needs storage that
  // outlives the call.
  static const std::string kNobody;
  return authenticated_ ? Settings().userName : kNobody;
}

void LocalSocialService::AuthenticateLocalUser(std::function<void(bool)> onDone) {
  ++signInAttempts_;
  // Each attempt replaces the previous result, so a failed one also signs out a user who was
  // signed in. The flag is set before the callback runs, and the callback runs before this
  // returns.
  authenticated_ = !Settings().failSignIn;
  if (onDone) onDone(authenticated_);
}

void LocalSocialService::ShowLeaderboardUI() {
  if (!Engine::HasCurrent()) return;
  services::OpenLeaderboardOverlay(Engine::Current(), Settings().boardTitle, Leaderboard());
}

// The span looks straight into the board; do not keep it across RecordScore or ClearLeaderboard,
// which change the storage under it.
std::span<const ScoreEntry> LocalSocialService::Leaderboard() const {
  EnsureSettings();
  return board_;
}

void LocalSocialService::RecordScore(std::string_view userName, int64_t score) {
  // Load first: if the settings were read after the insert, the starting entries would replace the
  // board and the new score would be lost.
  EnsureSettings();
  // Finds the first entry with a lower score, so a tie goes after its equals. Recording 40 on a
  // board of 50, 40, 40, 30 inserts at index 3, just before the 30.
  const auto at = std::upper_bound(board_.begin(), board_.end(), score,
                                   [](int64_t value, const ScoreEntry& entry) { return value > entry.score; });
  board_.insert(at, ScoreEntry{std::string(userName), score});
}

void LocalSocialService::ClearLeaderboard() {
  // Marks the settings as loaded before clearing; otherwise the next use would load them and bring
  // the starting entries back.
  EnsureSettings();
  board_.clear();
}

}  // namespace tb::social
