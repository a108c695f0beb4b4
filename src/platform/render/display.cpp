// SPDX-License-Identifier: MIT
#include "platform/render/display.h"

namespace tb {

std::unique_ptr<Display> OpenDisplay(const DisplayDef& def, std::string* error) {
  auto window = Window::Create(def.window, error);
  if (!window) return nullptr;
  auto renderer = Renderer::Create(*window, def.renderer, error);
  if (!renderer) return nullptr;
  return std::make_unique<Display>(std::move(window), std::move(renderer));
}

DisplayDef ScreenshotDisplayDef(int width, int height) {
  DisplayDef def;
  def.window.width = width;
  def.window.height = height;
  def.window.hidden = true;
  def.window.resizable = false;
  def.window.highDpi = false;                 // the picture has exactly the asked size
  def.window.reportApplicationPause = false;  // hidden: it has no focus to lose
  def.renderer.present = false;               // nobody watches: no swap, no pacing
  return def;
}

}  // namespace tb
