// SPDX-License-Identifier: MIT
// The renderer: draws the running scene and then the UI, once per frame, in Draw().
//
// Per frame: a shadow map from the main directional light, the opaque renderers (instanced:
// everything that shares a mesh and texture is one draw call), the sky, the transparent
// renderers back to front, then the UI draw list (ui/draw_list.h) in order, then the window's
// Present. An F12 press (or RequestScreenshot) saves "tiltball-YYYYmmdd-HHMMSS.png" in the
// working directory after the frame is drawn.
//
// Join it to the frame loop with engine.AddSystem(&renderer); remove it before the window goes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace tb::ui {
struct DrawList;
}

namespace tb {

class Window;

struct RendererDef {
  int shadowMapSize = 512;  // pixels per side of the shadow map: over a 25 m shadow distance about 0.1 m a texel
  bool drawUi = true;       // draw ui::CurrentDrawList() over the scene
  bool present = true;      // Draw() ends with window.Present(); frames are drawn straight into the window
};

// The passes of a frame, in the order they are drawn.
enum class FramePass { Gather, Shadow, Opaque, Sky, Transparent, Ui, Present, Count };
inline constexpr const char* kFramePassNames[] = {"gather", "shadow", "opaque", "sky", "transparent", "ui", "present"};

// What the last frame cost the GPU driver.
struct FrameStats {
  int drawCalls = 0;  // every glDraw* call: shadow pass, scene, sky, UI
  int instances = 0;  // mesh renderers drawn
  int triangles = 0;
  int uiQuads = 0;
  // Milliseconds per pass, only while SetPassTiming(true) (each pass waited for: a profile).
  double passMs[static_cast<int>(FramePass::Count)] = {};
};

class Renderer : public EngineSystem {
 public:
  // Needs the window's GL context current. Null with `error` set when the shaders do not build.
  static std::unique_ptr<Renderer> Create(Window& window, const RendererDef& def = {}, std::string* error = nullptr);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // EngineSystem: draws a frame (RenderFrame, screenshot on request, Present).
  void Draw() override;
  // Resets the scene's sky and ambient light before the next scene builds.
  void BeforeSceneUnload() override;

  // Draws the scene and the UI without presenting: into the window's back buffer when the
  // renderer presents, otherwise into a target of its own (a hidden window's pixels may not exist).
  void RenderFrame();
  // The last frame as RGBA, rows top to bottom (drawn again off screen when the window has
  // already presented it).
  std::vector<uint8_t> ReadPixels(int* width, int* height);
  // Waits until the GPU has finished everything asked of it (timing frames: an offscreen swap
  // does not wait for the drawing).
  void Finish();
  // Writes the back buffer to a PNG; false (with a warning) when the file cannot be written.
  bool SaveScreenshot(const std::filesystem::path& path);

  // A UI list to draw instead of ui::CurrentDrawList() (null: back to the UI's own list).
  void SetUiDrawList(const ui::DrawList* list) { uiOverride_ = list; }
  const FrameStats& LastFrameStats() const { return stats_; }
  // Times every pass into LastFrameStats().passMs, waiting for the driver after each (slower:
  // for profiles only).
  void SetPassTiming(bool on);
  Window& GetWindow() const { return window_; }

  // The renderer that SaveScreenshot(path) uses: the last one created and still alive.
  static Renderer* Current();

 private:
  struct Impl;
  Renderer(Window& window, const RendererDef& def);
  void RenderInto(bool window);
  Window& window_;
  RendererDef def_;
  std::unique_ptr<Impl> impl_;
  const ui::DrawList* uiOverride_ = nullptr;
  FrameStats stats_;
};

// Saves what the current renderer last drew; false (with a warning) without a renderer or when
// the file cannot be written.
bool SaveScreenshot(const std::filesystem::path& path);

}  // namespace tb
