// SPDX-License-Identifier: MIT
// A window and its renderer in one piece, for the player and for `tiltball shot`.
//
//   std::string error;
//   auto display = tb::OpenDisplay({.window = {.hidden = true}}, &error);
//   if (!display) { std::fprintf(stderr, "%s\n", error.c_str()); return 1; }
//   engine.AddSystem(&display->GetRenderer());
//   ... frames ...
//   display->GetRenderer().SaveScreenshot("out.png");
//   engine.RemoveSystem(&display->GetRenderer());
#pragma once

#include <memory>
#include <string>

#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace tb {

struct DisplayDef {
  WindowDef window;
  RendererDef renderer;
};

class Display {
 public:
  Display(std::unique_ptr<Window> window, std::unique_ptr<Renderer> renderer)
      : window_(std::move(window)), renderer_(std::move(renderer)) {}
  ~Display() {
    renderer_.reset();  // GL objects go before their context
    window_.reset();
  }
  Window& GetWindow() const { return *window_; }
  Renderer& GetRenderer() const { return *renderer_; }

 private:
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
};

// Opens a window and a renderer; null with a one-line `error` (see Window::Create).
std::unique_ptr<Display> OpenDisplay(const DisplayDef& def, std::string* error);

// The options `tiltball shot` needs: a hidden window of exactly that size (offscreen when there
// is no display), no presenting and no pacing.
DisplayDef ScreenshotDisplayDef(int width = 540, int height = 960);

}  // namespace tb
