// SPDX-License-Identifier: MIT
// SaveWarningBanner: when the preferences store says progress cannot be saved (a read-only or
// full data folder, a file that cannot be replaced), a player who started the game from a
// desktop menu never sees the console. The banner shows one line at the bottom of the window
// for a few seconds of real time, once per run; the game plays on.
#pragma once

#include <atomic>
#include <string>

#include "platform/core/engine.h"
#include "platform/i18n/language.h"

namespace tb {

class SaveWarningBanner : public EngineSystem {
 public:
  static constexpr const char* kText = i18n::TrId("Progress cannot be saved this time (see the console for why)");
  static constexpr double kShowSeconds = 8.0;

  // Listens to the log from now on: create it before the store opens.
  SaveWarningBanner();
  ~SaveWarningBanner() override;
  SaveWarningBanner(const SaveWarningBanner&) = delete;
  SaveWarningBanner& operator=(const SaveWarningBanner&) = delete;

  bool Showing() const { return shownFor_ >= 0.0 && shownFor_ < kShowSeconds; }
  bool Seen() const { return seen_; }

  void BeforeGui() override;  // after the UI system's own, which begins the pass

 private:
  int handler_ = 0;
  std::atomic<bool> seen_{false};  // a warning came (written from any thread)
  double shownFor_ = -1.0;         // real seconds on screen; -1 until it first shows
};

}  // namespace tb
