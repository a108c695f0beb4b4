// SPDX-License-Identifier: MIT
#include "platform/runtime/save_warning_banner.h"
#include "platform/i18n/language.h"

#include <atomic>
#include <string_view>

#include "platform/core/log.h"
#include "platform/input/screen.h"
#include "platform/ui/gui.h"

namespace tb {
namespace {

// Turns a logged warning about unsaved progress into a timed bar on screen. The log handler only
// raises an atomic flag, since it may run on any thread; the GUI pass reads that flag each frame,
// starts the clock and draws until the time is up. Further warnings raise the same flag again and
// do not restart the clock.
constexpr std::string_view kStoreWarning = "cannot save progress";

}  // namespace

SaveWarningBanner::SaveWarningBanner() {
  handler_ = log::AddHandler([this](log::Level level, std::string_view text) {
    if (level == log::Level::Warning && text.starts_with(kStoreWarning)) {
      seen_.store(true);
    }
  });
}

// The handler captures `this`, so it has to go before the object does.
SaveWarningBanner::~SaveWarningBanner() { log::RemoveHandler(handler_); }

void SaveWarningBanner::BeforeGui() {
  if (!seen_.load()) return;
  // Negative means not started; once past 8 seconds the count stays there, so the bar does not
  // return.
  if (shownFor_ < 0.0) shownFor_ = 0.0;
  if (!Showing()) return;
  shownFor_ += Engine::Current().UnscaledDeltaTime();

  const float width = static_cast<float>(screen::Width());
  const float height = static_cast<float>(screen::Height());
  const float barHeight = 34.0f;
  gui::Style& label = gui::DefaultSkin().label;
  const gui::Style kept = label;
  label.fontSize = 15.0f;
  label.textColor = Color::White();
  label.background = {0.55f, 0.1f, 0.08f, 0.9f};
  label.padding = 8.0f;
  gui::Label({0.0f, height - barHeight, width, barHeight}, i18n::Tr(kText));
  label = kept;  // the skin is shared: leave it as the game's components set it
}

}  // namespace tb
