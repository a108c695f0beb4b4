// SPDX-License-Identifier: MIT
#include "platform/services/interstitial_overlay.h"
#include "platform/i18n/language.h"

#include <cmath>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/services/overlay_ui.h"
#include "platform/ui/ui.h"

namespace tb::services {
namespace {

// Builds the ad's objects once, then lets a per-frame tick switch them from countdown to close
// button. OpenInterstitialOverlay makes the objects first and the component last, because the
// component keeps handles to two of them. The tick works from closableAt_, a fixed point in real
// time, so it adds up no elapsed time.
constexpr Color kBackdrop{0.0f, 0.0f, 0.0f, 0.82f};
constexpr Color kPanel{0.97f, 0.97f, 0.99f, 1.0f};
constexpr Color kInk{0.15f, 0.15f, 0.2f, 1.0f};
constexpr Color kFaintInk{0.45f, 0.45f, 0.5f, 1.0f};

}  // namespace

void InterstitialOverlay::Describe(TypeBuilder<InterstitialOverlay>& t) {
  t.Operation("Close", &InterstitialOverlay::Close);
}

// Does not look at the countdown: the "Close" operation ends the ad even while the button is still
// hidden.
void InterstitialOverlay::Close() { scene::Destroy(Object()); }

double InterstitialOverlay::SecondsUntilClosable() const {
  const double left = closableAt_ - time::RealTimeSinceStartup();
  return left > 0.0 ? left : 0.0;
}

void InterstitialOverlay::OnTick() {
  const double left = SecondsUntilClosable();
  Engine& engine = Object().GetEngine();
  GameObject* countdown = engine.Resolve(countdown_);
  GameObject* closeButton = engine.Resolve(closeButton_);
  // The two objects are checked separately, so a missing countdown does not keep the button from
  // appearing.
  if (left <= 0.0) {
    if (countdown && countdown->ActiveSelf()) countdown->SetActive(false);
    if (closeButton && !closeButton->ActiveSelf()) closeButton->SetActive(true);
    return;
  }
  // Rounded up, so the text never reads 0 during the wait: 4.2 seconds left shows 5, and 0.3 shows
  // 1.
  const int seconds = static_cast<int>(std::ceil(left));
  // Rewrites the text only when the whole second changes; the initial -1 matches no count, so the
  // first tick writes it.
  if (seconds == shownCount_ || !countdown) return;
  shownCount_ = seconds;
  if (Text* text = countdown->GetComponent<Text>()) {
    char figure[16], line[48];
    std::snprintf(figure, sizeof figure, "%d", seconds);
    // The figure goes in as text, so a translation must keep the %s.
    std::snprintf(line, sizeof line, i18n::TrId("Close in %s"), figure);
    text->text = line;
  }
}

GameObject& OpenInterstitialOverlay(Engine& engine, const ads::LocalAdSettings& settings) {
  GameObject& root = engine.CreateObject(kInterstitialObject);
  GameObject& backdrop = CreateOverlayRoot(root, kBackdrop);
  GameObject& panel = AddPicture(backdrop, "AdPanel", "ui/panel.png", {0.06f, 0.14f}, {0.94f, 0.86f}, kPanel, 48.0f);
  AddLabel(panel, "AdBadge", i18n::TrId("Ad"), {0.05f, 0.9f}, {0.3f, 0.97f}, 44.0f, kFaintInk,
           TextAlignment::MiddleLeft);
  AddPicture(panel, "AdPicture", settings.picture, {0.08f, 0.5f}, {0.92f, 0.84f});
  AddLabel(panel, "AdHeadline", i18n::TrId("Tilt. Roll. Reach the goal."), {0.06f, 0.34f}, {0.94f, 0.46f}, 64.0f, kInk);
  AddLabel(panel, "AdBody", i18n::TrId("25 stages of switches, bridges and moving floors.\nPlay them all in Tiltball!"),
           {0.08f, 0.2f}, {0.92f, 0.34f}, 42.0f, kFaintInk);
  GameObject& countdown =
      AddLabel(panel, "AdCountdown", "", {0.6f, 0.9f}, {0.95f, 0.97f}, 44.0f, kFaintInk, TextAlignment::MiddleRight);
  Button& close = AddButton(panel, kInterstitialCloseButton, i18n::TrId("Close"), {0.3f, 0.04f}, {0.7f, 0.14f});
  close.Object().SetActive(false);

  auto& overlay = root.AddComponent<InterstitialOverlay>();
  // The deadline and both handles must be set before the OnTick below, which reads them. With
  // closeAfterSeconds at 0, that call shows the button at once.
  overlay.closableAt_ = time::RealTimeSinceStartup() + settings.closeAfterSeconds;
  overlay.countdown_ = countdown.GetHandle();
  overlay.closeButton_ = close.Object().GetHandle();
  // The listener holds a reference to the component, so it must not run after the component is
  // gone.
  close.AddClickListener([&overlay] { overlay.Close(); });
  overlay.OnTick();  // the countdown reads right in the frame the ad opens
  return root;
}

TILTBALL_COMPONENT(InterstitialOverlay);

}  // namespace tb::services
