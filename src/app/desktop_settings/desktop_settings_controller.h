// SPDX-License-Identifier: MIT
// The desktop settings of the running game: applies them to the window, the mixer and the
// virtual tilting device, and writes each change the player makes to the preferences store.
//
//   auto stored = desktop_settings::Read(store);
//   DesktopSettingsController settings(store, desktop_settings::Resolve(stored, overrides));
//   settings.AttachWindow(&window);    // its fullscreen state follows the settings
//   settings.AttachTilt(&sdl.Tilt());  // mouse sensitivity and inverted tilt
//   settings.ListenTo(sdl);            // resizes and F11 are remembered
//
// The window size is remembered only while the window is neither fullscreen, maximised nor
// minimised, so leaving fullscreen or a restart brings back the size the player chose. Values
// that came from the command line are not written back unless the player changes that setting.
//
// While a controller exists it is Current(), so option buttons (DesktopSettingsButtons) reach it.
#pragma once

#include "app/desktop_settings/desktop_settings.h"

union SDL_Event;

namespace tb {

class PrefsStore;
class Window;
namespace input {
class SdlSource;
class VirtualTilt;
}  // namespace input

class DesktopSettingsController {
 public:
  // Applies the master volume to the game's mixer at once.
  DesktopSettingsController(PrefsStore& store, const DesktopSettings& settings);
  ~DesktopSettingsController();
  DesktopSettingsController(const DesktopSettingsController&) = delete;
  DesktopSettingsController& operator=(const DesktopSettingsController&) = delete;

  // The controller of this run, or null.
  static DesktopSettingsController* Current();

  const DesktopSettings& Settings() const { return settings_; }

  // Not owned; null detaches. The window is switched to the fullscreen setting.
  void AttachWindow(Window* window);
  void AttachTilt(input::VirtualTilt* tilt);
  // Registers an event listener (after the window's own) that remembers resizes and fullscreen
  // changes; removed again by the destructor. The source must outlive the controller.
  void ListenTo(input::SdlSource& source);

  // ---- changes the player makes: applied at once and stored ----
  void SetFullscreen(bool fullscreen);
  void SetMasterVolume(int percent);      // clamped to 0..100
  void SetMouseSensitivity(int percent);  // clamped to its range
  void SetInvertTilt(bool invert);

  // ---- what the window reports ----
  // One SDL event, after the window has handled it.
  void HandleEvent(const SDL_Event& event);
  // The window's size in points changed (ignored while fullscreen, maximised or minimised).
  void WindowResized(int width, int height);
  void WindowMaximized(bool maximized);
  void WindowMinimized(bool minimized);
  // The window went in or out of fullscreen by itself (F11).
  void WindowFullscreenChanged(bool fullscreen);

 private:
  void Store(std::string_view key, int value);
  void ApplyVolume() const;
  void ApplyTilt() const;

  PrefsStore& store_;
  DesktopSettings settings_;
  Window* window_ = nullptr;
  input::VirtualTilt* tilt_ = nullptr;
  input::SdlSource* source_ = nullptr;
  int listenerId_ = 0;
  bool maximized_ = false;
  bool minimized_ = false;
  DesktopSettingsController* previous_ = nullptr;  // Current() before this one
};

}  // namespace tb
