// SPDX-License-Identifier: MIT
// The local network's full-screen ad: the house-ad picture on a panel, a caption, and a close
// button that appears once a countdown of real time has run out. It sits over every scene until
// closed (it survives scene loads, as an ad's own screen would) and takes every press meanwhile;
// the game beneath keeps running.
//
// Objects, for scripts and tests: "InterstitialAd" (the root), "AdCountdown" (the countdown text)
// and "AdCloseBtn" (the close button, shown when the countdown ends).
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/reflection.h"
#include "platform/services/ads_config.h"

namespace tb {
class Engine;
class GameObject;
class Text;
}  // namespace tb

namespace tb::services {

inline constexpr const char* kInterstitialObject = "InterstitialAd";
inline constexpr const char* kInterstitialCloseButton = "AdCloseBtn";

class InterstitialOverlay : public Component {
 public:
  static void Describe(TypeBuilder<InterstitialOverlay>& t);

  // Closes the ad (its objects go at the end of the frame).
  void Close();
  // Real seconds until the close button shows (0 once it shows).
  double SecondsUntilClosable() const;

  void OnTick() override;

 private:
  friend GameObject& OpenInterstitialOverlay(Engine& engine, const ads::LocalAdSettings& settings);
  double closableAt_ = 0.0;  // real seconds since start
  int shownCount_ = -1;      // the whole seconds the countdown text shows now
  Handle countdown_;         // the countdown text's object
  Handle closeButton_;
};

// Builds the ad's screen in `engine` and returns its root.
GameObject& OpenInterstitialOverlay(Engine& engine, const ads::LocalAdSettings& settings);

}  // namespace tb::services
