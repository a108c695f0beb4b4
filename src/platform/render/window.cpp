// SPDX-License-Identifier: MIT
#include "platform/render/window.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/screen.h"
#include "platform/render/device_settings.h"
#include "platform/render/gl_api.h"
#include "platform/render/material.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif
#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>
#endif

namespace tb {
namespace {

// A phone plays upright, as the 1080 x 1920 layout is drawn; a desktop window may take any shape.
// SDL reads the hint when it creates the window; a browser can lock only where the page allows it
// (installed or fullscreen), elsewhere the call is refused and the page stays as the phone holds it.
void LockPhoneOrientation() {
#if defined(__ANDROID__) || (defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
#elif defined(__EMSCRIPTEN__)
  emscripten_lock_orientation(EMSCRIPTEN_ORIENTATION_PORTRAIT_PRIMARY);
#endif
}

}  // namespace
namespace {

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Offscreen when asked, when the environment names the driver, or for a hidden window (nobody
// looks at it) when there is no display to open it on.
bool WantsOffscreen(const WindowDef& def) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const bool noDisplay = !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY");
  return def.offscreen || (driver && std::strcmp(driver, "offscreen") == 0) || (def.hidden && noDisplay);
}

std::string NoDisplayMessage(const char* sdlError) {
  std::string why = EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY")
                        ? std::string("the display cannot be opened (") + sdlError + ")"
                        : std::string("no display found (DISPLAY is not set)");
  return "cannot open a window: " + why +
         "; run headless with `tiltball sim`, or give it a virtual display: xvfb-run -a tiltball ...";
}

// What the driver offers when it refuses a 3.3 core context: a default context, asked its name.
std::string DescribeDefaultContext(SDL_Window* window) {
  SDL_GL_ResetAttributes();
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return std::string("no OpenGL context at all (") + SDL_GetError() + ")";
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::string text = std::string("OpenGL ") + (version ? version : "?") + " on \"" + (renderer ? renderer : "?") + "\"";
  SDL_GL_DeleteContext(context);
  return text;
}

// The window icon: the generated app icon, or a drawn ball when the assets are not built.
void SetIcon(SDL_Window* window) {
  std::shared_ptr<Texture> icon;
  if (const auto path = assets::Resolve("ui/app_icon.png"); !path.empty()) icon = ReadTextureFile(path.string());
  if (!icon) {
    icon = std::make_shared<Texture>();
    icon->width = icon->height = 64;
    icon->rgba.assign(64 * 64 * 4, 0);
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const float dx = (static_cast<float>(x) - 31.5f) / 30.0f, dy = (static_cast<float>(y) - 31.5f) / 30.0f;
        const float d2 = dx * dx + dy * dy;
        if (d2 > 1.0f) continue;
        const float shade = 0.55f + 0.45f * std::fmax(0.0f, -0.5f * dx - 0.6f * dy + 0.6f * std::sqrt(1.0f - d2));
        uint8_t* p = &icon->rgba[static_cast<size_t>(y * 64 + x) * 4];
        p[0] = static_cast<uint8_t>(255 * shade);
        p[1] = static_cast<uint8_t>(90 * shade);
        p[2] = static_cast<uint8_t>(40 * shade);
        p[3] = 255;
      }
    }
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->rgba.data(), icon->width, icon->height, 32,
                                                            icon->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface) {
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
  }
}

// The browser gives WebGL 2 (OpenGL ES 3.0) and has its own pacing: the page's animation frames.
#ifdef __EMSCRIPTEN__
constexpr int kContextMajor = 3, kContextMinor = 0;
constexpr int kContextProfile = SDL_GL_CONTEXT_PROFILE_ES;
constexpr const char* kContextName = "WebGL 2 (OpenGL ES 3.0)";
constexpr bool kPacedByPresent = false;
constexpr bool kNeedsDisplayServer = false;    // the page's canvas is the window
bool ContextIsRecentEnough() { return true; }  // SDL gives a WebGL 2 context or none
#else
constexpr int kContextMajor = 3, kContextMinor = 3;
constexpr int kContextProfile = SDL_GL_CONTEXT_PROFILE_CORE;
constexpr const char* kContextName = "OpenGL 3.3 core";
constexpr bool kPacedByPresent = true;
constexpr bool kNeedsDisplayServer = true;
bool ContextIsRecentEnough() { return epoxy_gl_version() >= 33; }
#endif

double NowSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowDef& def, std::string* error) {
  auto fail = [&](std::string text) {
    if (error) *error = std::move(text);
    return nullptr;
  };
  // Nothing to open a window on: say so before SDL's drivers print their own complaints.
  if (kNeedsDisplayServer && !WantsOffscreen(def) && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY") &&
      !SDL_WasInit(SDL_INIT_VIDEO)) {
    return fail(NoDisplayMessage(""));
  }
  const bool chooseOffscreen = WantsOffscreen(def) && !SDL_WasInit(SDL_INIT_VIDEO);
  if (chooseOffscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // SDL turns the screensaver off for every window by default; we do it only while asked to.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  const int initResult = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (chooseOffscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // the choice was for this window only
  if (initResult != 0) return fail(NoDisplayMessage(SDL_GetError()));
  // Without a display SDL falls back to its offscreen driver by itself: a player would get a
  // game running in a window nobody can see. Only an explicit request gets that driver.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!WantsOffscreen(def) && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(NoDisplayMessage("SDL found only its offscreen driver"));
  }

  std::unique_ptr<Window> window(new Window());
  window->reportPause_ = def.reportApplicationPause;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kContextMajor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kContextMinor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kContextProfile);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // A renderer that presents draws straight into the window; one that does not (a hidden window
  // for pictures) draws into a target of its own.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (def.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (def.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int width = def.width > 0 ? def.width : 540;
  int height = def.height > 0 ? def.height : 960;
  // A size remembered from a bigger screen would open a window whose edges the player cannot
  // reach: a visible window fits the display's usable area (points, like the size).
  SDL_Rect usable{};
  if (!def.hidden && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    width = std::min(width, usable.w);
    height = std::min(height, usable.h);
  }
  LockPhoneOrientation();
  window->window_ =
      SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window->window_) {
    const std::string sdlError = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("cannot open a window: " + sdlError);
  }
  window->fullscreen_ = def.fullscreen;
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_ || !ContextIsRecentEnough()) {
    std::string found;
    if (window->context_) {
      const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
      const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
      found = std::string("OpenGL ") + (version ? version : "?") + " on \"" + (renderer ? renderer : "?") + "\"";
      SDL_GL_DeleteContext(window->context_);
      window->context_ = nullptr;
    } else {
      found = DescribeDefaultContext(window->window_);
    }
    return fail(std::string(kContextName) + " is needed, but the driver offers " + found +
                "; update the graphics driver, or use Mesa's software renderer (LIBGL_ALWAYS_SOFTWARE=1)");
  }
  SDL_GL_MakeCurrent(window->window_, window->context_);
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  window->rendererName_ = renderer ? renderer : "";
  window->glVersion_ = version ? version : "";
  SetIcon(window->window_);
  window->UpdateScreenSize();
  window->ApplyDeviceSettings();
  window->lastPresentSeconds_ = NowSeconds();
  window->ListenForPageVisibility();
  return window;
}

#ifdef __EMSCRIPTEN__
// A hidden tab is the browser's way of sending the game to the background.
void Window::ListenForPageVisibility() {
  emscripten_set_visibilitychange_callback(
      this, false, [](int, const EmscriptenVisibilityChangeEvent* event, void* self) -> EM_BOOL {
        auto* window = static_cast<Window*>(self);
        window->pageHidden_ = event->hidden != 0;
        window->SetBackground(window->minimized_ || window->unfocused_ || window->pageHidden_);
        return false;
      });
}
#else
void Window::ListenForPageVisibility() {}
#endif

Window::~Window() {
#ifdef __EMSCRIPTEN__
  emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
#endif
  if (screensaverInhibited_) SDL_EnableScreenSaver();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

bool Window::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: closeRequested_ = true; return true;
    case SDL_APP_WILLENTERBACKGROUND: SetBackground(true); return true;
    case SDL_APP_DIDENTERFOREGROUND: SetBackground(false); return true;
    case SDL_KEYDOWN:
      if (event.key.windowID != SDL_GetWindowID(window_) || event.key.repeat) return false;
      if (event.key.keysym.sym == SDLK_F11) {
        SetFullscreen(!fullscreen_);
        return true;
      }
      if (event.key.keysym.sym == SDLK_F12) {
        screenshotRequested_ = true;
        return true;
      }
      return false;
    case SDL_WINDOWEVENT:
      if (event.window.windowID != SDL_GetWindowID(window_)) return false;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: UpdateScreenSize(); break;
        case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: minimized_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: unfocused_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: unfocused_ = false; break;
        case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
        default: break;
      }
      SetBackground(minimized_ || unfocused_ || pageHidden_);
      return true;
    default: return false;
  }
}

void Window::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

void Window::SetBackground(bool background) {
  if (background == inBackground_) return;
  inBackground_ = background;
  if (reportPause_ && Engine::HasCurrent()) Engine::Current().SendApplicationPause(background);
}

int Window::DrawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::DrawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::UpdateScreenSize() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  screen::SetSize(w, h);  // points, the space of mouse events and the UI's layout
}

void Window::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::Warning(std::string("fullscreen switch failed: ") + SDL_GetError());
    return;
  }
  fullscreen_ = fullscreen;
  UpdateScreenSize();
}

bool Window::TakeScreenshotRequest() {
  const bool requested = screenshotRequested_;
  screenshotRequested_ = false;
  return requested;
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void Window::ApplyDeviceSettings() {
  const int vsync = device::VSyncCount();
  if (kPacedByPresent && vsync != appliedVSync_) {
    // SDL knows on or off; counts above 1 are paced below.
    if (SDL_GL_SetSwapInterval(vsync > 0 ? 1 : 0) != 0 && vsync > 0) {
      log::Warning(std::string("v-sync is not available here (") + SDL_GetError() + "); frames are paced by timer");
    }
    appliedVSync_ = vsync;
  }
  const bool inhibit = device::SleepTimeout() == device::kSleepNever;
  if (inhibit != screensaverInhibited_) {
    if (inhibit) {
      SDL_DisableScreenSaver();
    } else {
      SDL_EnableScreenSaver();
    }
    screensaverInhibited_ = inhibit;
  }
}

void Window::Present() {
  ApplyDeviceSettings();
  SDL_GL_SwapWindow(window_);
  if (!kPacedByPresent) return;  // the frame loop's driver paces (see platform/runtime/frame_loop.h)

  // Pacing: with v-sync, the display's refresh divided by the count (the swap usually waits by
  // itself; this covers drivers that do not, such as a virtual X server); without, the target rate.
  double framesPerSecond = 0.0;
  if (const int vsync = device::VSyncCount(); vsync > 0) {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    const int refresh = (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
                            ? mode.refresh_rate
                            : 60;
    framesPerSecond = static_cast<double>(refresh) / vsync;
  } else if (device::TargetFrameRate() > 0) {
    framesPerSecond = device::TargetFrameRate();
  }
  double now = NowSeconds();
  if (framesPerSecond > 0.0) {
    const double due = lastPresentSeconds_ + 1.0 / framesPerSecond;
    if (due > now) {
      std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
      now = NowSeconds();
    }
    // A frame that ran late starts the next period now rather than rushing to catch up.
    lastPresentSeconds_ = (now - due > 1.0 / framesPerSecond) ? now : due;
  } else {
    lastPresentSeconds_ = now;
  }
}

}  // namespace tb
