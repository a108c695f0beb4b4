// SPDX-License-Identifier: MIT
// The social service as the game uses it: the local user, signing them in, and the service's
// leaderboard screen.
//
//   tb::social::GetLocalUser().Authenticate([](bool success) { ... });
//   tb::social::ShowLeaderboardUI();
//
// The callback arrives when the service answers (the local service answers at once), on the
// game thread. Calls go to the service in use: the local one (local_social_service.h) unless a
// test or a port sets another.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace tb::social {

struct ScoreEntry {
  std::string userName;
  int64_t score = 0;
};

class SocialService {
 public:
  virtual ~SocialService() = default;
  virtual const std::string& LocalUserName() const = 0;
  virtual bool LocalUserAuthenticated() const = 0;
  virtual void AuthenticateLocalUser(std::function<void(bool)> onDone) = 0;
  virtual void ShowLeaderboardUI() = 0;
};

// The service in use: the one set, else the process's local service.
SocialService& Service();
// Not owned; null returns to the local service.
void SetService(SocialService* service);

// The player on this device, as the service knows them.
class LocalUser {
 public:
  const std::string& UserName() const { return Service().LocalUserName(); }
  bool Authenticated() const { return Service().LocalUserAuthenticated(); }
  // Signs the user in; `onDone` receives whether it worked.
  void Authenticate(std::function<void(bool)> onDone) { Service().AuthenticateLocalUser(std::move(onDone)); }
};
LocalUser& GetLocalUser();

// Opens the service's leaderboard screen over the game.
inline void ShowLeaderboardUI() { Service().ShowLeaderboardUI(); }

}  // namespace tb::social
