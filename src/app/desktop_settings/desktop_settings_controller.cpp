// SPDX-License-Identifier: MIT
#include "app/desktop_settings/desktop_settings_controller.h"

#include <SDL_events.h>
#include <SDL_video.h>

#include "platform/audio/audio_mixer.h"
#include "platform/input/sdl_source.h"
#include "platform/input/virtual_tilt.h"
#include "platform/prefs/prefs.h"
#include "platform/render/window.h"

namespace tb {
namespace {

// Keeps one set of settings in step with the window, the mixer, the tilt device and the store.
// Player changes enter through the setters, which update settings_, apply the value and store it;
// changes the window makes by itself enter through HandleEvent and are only recorded. This pointer
// names the newest living controller, and each controller remembers the one before it, so they
// must be destroyed in the reverse order of their creation.
DesktopSettingsController* gCurrent = nullptr;

}  // namespace

// previous_ takes the old pointer in the initialiser list, before the body overwrites it. Nothing
// is stored here, which keeps command-line values out of the store.
DesktopSettingsController::DesktopSettingsController(PrefsStore& store, const DesktopSettings& settings)
    : store_(store), settings_(desktop_settings::Clamped(settings)), previous_(gCurrent) {
  gCurrent = this;
  ApplyVolume();
}

DesktopSettingsController::~DesktopSettingsController() {
  // The listener captures this, so it must be gone before the object is; the source therefore has
  // to be alive still.
  if (source_) source_->RemoveEventListener(listenerId_);
  if (tilt_) {
    // Puts the device back to the standard factor and direction, so this controller's settings do
    // not outlast it. An attached device must still exist at this point.
    tilt_->SetMouseSensitivity(1.0f);
    tilt_->SetInvertForward(false);
  }
  if (gCurrent == this) gCurrent = previous_;
}

DesktopSettingsController* DesktopSettingsController::Current() { return gCurrent; }

void DesktopSettingsController::AttachWindow(Window* window) {
  window_ = window;
  // Switches only on a difference, so a window already in the right state is left alone.
  if (window_ && window_->IsFullscreen() != settings_.fullscreen) window_->SetFullscreen(settings_.fullscreen);
}

void DesktopSettingsController::AttachTilt(input::VirtualTilt* tilt) {
  tilt_ = tilt;
  ApplyTilt();
}

void DesktopSettingsController::ListenTo(input::SdlSource& source) {
  // A controller has one listener at a time; without this a second call would leave the first
  // registered with its id lost.
  if (source_) source_->RemoveEventListener(listenerId_);
  source_ = &source;
  listenerId_ = source.AddEventListener([this](const SDL_Event& event) { HandleEvent(event); });
}

// The state is read back from the window into settings_, so the comparison at the end of
// HandleEvent finds no difference and does not take this switch for one made by F11.
void DesktopSettingsController::SetFullscreen(bool fullscreen) {
  if (window_) {
    window_->SetFullscreen(fullscreen);
    // A switch the system refused (the window warned) is not remembered as made.
    fullscreen = window_->IsFullscreen();
  }
  settings_.fullscreen = fullscreen;
  Store(desktop_settings::kFullscreenKey, fullscreen ? 1 : 0);
}

void DesktopSettingsController::SetMasterVolume(int percent) {
  // A temporary with only this field set borrows the range check: 130 comes back as 100, and the
  // other fields, at their defaults, are dropped.
  settings_.masterVolume = desktop_settings::Clamped({.masterVolume = percent}).masterVolume;
  ApplyVolume();
  Store(desktop_settings::kMasterVolumeKey, settings_.masterVolume);
}

void DesktopSettingsController::SetMouseSensitivity(int percent) {
  settings_.mouseSensitivity = desktop_settings::Clamped({.mouseSensitivity = percent}).mouseSensitivity;
  ApplyTilt();
  Store(desktop_settings::kMouseSensitivityKey, settings_.mouseSensitivity);
}

void DesktopSettingsController::SetInvertTilt(bool invert) {
  settings_.invertTilt = invert;
  ApplyTilt();
  Store(desktop_settings::kInvertTiltKey, invert ? 1 : 0);
}

void DesktopSettingsController::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_MAXIMIZED: WindowMaximized(true); break;
      case SDL_WINDOWEVENT_MINIMIZED: WindowMinimized(true); break;
      // SDL sends the same event after a maximised and after a minimised window returns to normal,
      // so both flags are cleared.
      case SDL_WINDOWEVENT_RESTORED:
        WindowMaximized(false);
        WindowMinimized(false);
        break;
      // data1 and data2 are in points (screen coordinates), the unit of the stored size.
      case SDL_WINDOWEVENT_SIZE_CHANGED: WindowResized(event.window.data1, event.window.data2); break;
      default: break;
    }
  }
  // F11 is the window's own key: whatever the event was, see whether it switched.
  if (window_ && window_->IsFullscreen() != settings_.fullscreen) WindowFullscreenChanged(window_->IsFullscreen());
}

// Without a window the decision rests on settings_ and the two flags alone. With one, the live
// state counts too, and either source is enough to ignore the size.
void DesktopSettingsController::WindowResized(int width, int height) {
  bool fullscreen = settings_.fullscreen;
  bool maximizedOrMinimized = maximized_ || minimized_;
  if (window_) {
    // The window manager may report the new size before it says "maximised": ask SDL, which has
    // seen every pending event by now.
    fullscreen = window_->IsFullscreen();
    // A window without a native handle counts as having no flags, as SDL must not be asked about
    // it.
    const Uint32 flags = window_->Native() ? SDL_GetWindowFlags(window_->Native()) : 0;
    maximizedOrMinimized = maximizedOrMinimized || (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0;
  }
  // Sizes of zero or less are dropped here, because clamping would turn them into the minimum and
  // store that as the player's choice.
  if (fullscreen || maximizedOrMinimized || width <= 0 || height <= 0) return;
  const DesktopSettings size = desktop_settings::Clamped({.windowWidth = width, .windowHeight = height});
  // Width and height are compared separately, so dragging one edge writes one key and a repeated
  // report writes nothing.
  if (size.windowWidth != settings_.windowWidth) {
    settings_.windowWidth = size.windowWidth;
    Store(desktop_settings::kWindowWidthKey, size.windowWidth);
  }
  if (size.windowHeight != settings_.windowHeight) {
    settings_.windowHeight = size.windowHeight;
    Store(desktop_settings::kWindowHeightKey, size.windowHeight);
  }
}

void DesktopSettingsController::WindowMaximized(bool maximized) { maximized_ = maximized; }

void DesktopSettingsController::WindowMinimized(bool minimized) { minimized_ = minimized; }

void DesktopSettingsController::WindowFullscreenChanged(bool fullscreen) {
  // The window has already switched, so the new state is only recorded; the early return avoids a
  // needless write when nothing changed.
  if (fullscreen == settings_.fullscreen) return;
  settings_.fullscreen = fullscreen;
  Store(desktop_settings::kFullscreenKey, fullscreen ? 1 : 0);
}

void DesktopSettingsController::Store(std::string_view key, int value) {
  // A store that cannot reach the disk keeps the value for this run and has said so once.
  store_.SetInt(key, value);
}

void DesktopSettingsController::ApplyVolume() const {
  AudioMixer::Game().SetMasterDecibels(desktop_settings::VolumeToDecibels(settings_.masterVolume));
}

void DesktopSettingsController::ApplyTilt() const {
  // With no device attached the setting is still kept and stored; AttachTilt applies it later.
  if (!tilt_) return;
  tilt_->SetMouseSensitivity(desktop_settings::SensitivityToFactor(settings_.mouseSensitivity));
  tilt_->SetInvertForward(settings_.invertTilt);
}

}  // namespace tb
