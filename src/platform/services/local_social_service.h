// SPDX-License-Identifier: MIT
// The local social service: a user on this machine and a leaderboard kept in memory.
// Sign-in succeeds unless the settings say it fails. The leaderboard screen is an overlay with the
// board's entries (best first, empty until something records a score) and a close button; see
// leaderboard_overlay.h.
//
// Settings file (a path setting, like the ads': SetSettingsFile, else $TILTBALL_SOCIAL_CONFIG,
// else "config/social.json" under the asset roots; without one the defaults below hold):
//   {"userName": "Player", "failSignIn": false, "boardTitle": "Best Scores",
//    "scores": [{"user": "Mika", "score": 4200}]}   // the board's starting entries
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/i18n/language.h"
#include "platform/services/social.h"

namespace tb::social {

struct LocalSocialSettings {
  std::string userName = "Player";                     // the local user's name once signed in
  bool failSignIn = false;                             // every sign-in fails
  std::string boardTitle = i18n::TrId("Best Scores");  // heading of the leaderboard screen
  std::vector<ScoreEntry> scores;                      // the board's starting entries
};

inline constexpr std::string_view kDefaultSettingsAsset = "config/social.json";
inline constexpr const char* kSettingsEnvironment = "TILTBALL_SOCIAL_CONFIG";

// False, with `error` naming the key, when the text is not valid settings; `out` is then unchanged.
bool ParseLocalSocialSettings(std::string_view json, LocalSocialSettings& out, std::string& error);
void SetSettingsFile(std::filesystem::path file);

class LocalSocialService : public SocialService {
 public:
  // Reads its settings from the settings file when first used.
  LocalSocialService() = default;
  explicit LocalSocialService(LocalSocialSettings settings);

  const std::string& LocalUserName() const override;
  bool LocalUserAuthenticated() const override { return authenticated_; }
  void AuthenticateLocalUser(std::function<void(bool)> onDone) override;
  void ShowLeaderboardUI() override;

  // The board, best first (equal scores keep the order they came in).
  std::span<const ScoreEntry> Leaderboard() const;
  void RecordScore(std::string_view userName, int64_t score);
  void ClearLeaderboard();

  const LocalSocialSettings& Settings() const;
  int SignInAttempts() const { return signInAttempts_; }

 private:
  void EnsureSettings() const;

  mutable std::optional<LocalSocialSettings> settings_;
  mutable std::vector<ScoreEntry> board_;
  bool authenticated_ = false;
  int signInAttempts_ = 0;
};

// The process's local service.
LocalSocialService& DefaultLocalService();

}  // namespace tb::social
