// SPDX-License-Identifier: MIT
// The game window (SDL2) with its OpenGL 3.3 core context.
//
// Portrait 540 x 960 points by default, resizable, high-DPI aware (drawing sizes are in pixels),
// F11 toggles fullscreen, F12 asks for a screenshot. Minimising or losing focus sends the
// application pause report (true) to the running engine once; coming back sends false once.
// The window applies the device settings (device.h) every frame: v-sync count, frame pacing,
// screensaver inhibition while the sleep timeout is "never", and the screen size.
//
// The input system owns the SDL event pump (input::SdlSource): register HandleEvent with its
// AddEventListener. Programs that run without it (the shot tool, tests) call PumpEvents instead.
// The window keeps tb::screen's size (platform/input/screen.h) in step with its own, in points.
#pragma once

#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace tb {

struct WindowDef {
  std::string title = "Tiltball";
  int width = 540;   // points (pixels at 1x scale); a visible window is kept within
  int height = 960;  // points                       the display's usable area
  bool resizable = true;
  bool fullscreen = false;  // desktop fullscreen at start
  bool highDpi = true;      // a drawing buffer at the display's full resolution
  bool hidden = false;      // never shown (screenshots and tests)
  // Use SDL's offscreen video driver (EGL on Mesa): works without any X server. Also chosen
  // when SDL_VIDEODRIVER=offscreen is set in the environment, and for a hidden window when
  // there is no display (neither DISPLAY nor WAYLAND_DISPLAY).
  bool offscreen = false;
  // Send Engine::SendApplicationPause on minimise / focus changes. Turn off when another part of
  // the program reports them already.
  bool reportApplicationPause = true;
};

class Window {
 public:
  // Opens the window and its GL context, or gives null with a one-line `error` (without a program
  // prefix, for the caller to add): no display (it suggests `tiltball sim` or Xvfb), or no
  // OpenGL 3.3 (it names the renderer found).
  static std::unique_ptr<Window> Create(const WindowDef& def, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles what concerns the window: resize, focus, minimise, close, F11, F12. Returns true when
  // the event was the window's own (a key it used, a window event).
  bool HandleEvent(const SDL_Event& event);
  // Polls every pending SDL event into HandleEvent (when no input system pumps them).
  void PumpEvents();

  bool CloseRequested() const { return closeRequested_; }
  void RequestClose() { closeRequested_ = true; }

  // The drawing buffer in pixels.
  int DrawableWidth() const;
  int DrawableHeight() const;
  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const { return fullscreen_; }
  // Whether the application is in the background (minimised or unfocused).
  bool InBackground() const { return inBackground_; }
  // Whether going to the background and back is sent to the engine (WindowDef's setting).
  void SetReportsApplicationPause(bool report) { reportPause_ = report; }

  // True once after each F12 press (the renderer saves a screenshot then).
  bool TakeScreenshotRequest();
  void RequestScreenshot() { screenshotRequested_ = true; }

  // Shows the frame, then waits as long as the device's pacing settings ask.
  void Present();
  // Makes the window's GL context current on this thread.
  void MakeCurrent();

  // "llvmpipe (LLVM 15.0.6, 256 bits)", as the driver names itself.
  const std::string& RendererName() const { return rendererName_; }
  const std::string& GlVersion() const { return glVersion_; }
  SDL_Window* Native() const { return window_; }

 private:
  Window() = default;
  void ApplyDeviceSettings();
  bool reportPause_ = true;
  void SetBackground(bool background);
  void ListenForPageVisibility();  // the browser's tab hidden or shown; nothing on the desktop
  void UpdateScreenSize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  std::string rendererName_;
  std::string glVersion_;
  bool closeRequested_ = false;
  bool fullscreen_ = false;
  bool inBackground_ = false;
  bool minimized_ = false;
  bool unfocused_ = false;
  bool pageHidden_ = false;  // the browser's tab is hidden (always false on the desktop)
  bool screenshotRequested_ = false;
  int appliedVSync_ = -100;
  bool screensaverInhibited_ = false;
  double lastPresentSeconds_ = 0.0;
};

}  // namespace tb
