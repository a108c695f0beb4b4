// SPDX-License-Identifier: MIT
#include "platform/render/renderer.h"

#include "platform/render/gl_api.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/core/log.h"
#include "platform/input/screen.h"
#include "platform/render/frame_input.h"
#include "platform/render/gl_cache.h"
#include "platform/render/gl_scene.h"
#include "platform/render/gl_ui.h"
#include "platform/render/image_io.h"
#include "platform/render/pass_timer.h"
#include "platform/render/render_gather.h"
#include "platform/render/sky.h"
#include "platform/render/window.h"
#include "platform/ui/draw_list.h"

namespace tb {

namespace {

// Every renderer alive, in the order they were created: the last is the current one.
std::vector<Renderer*>& LiveRenderers() {
  static std::vector<Renderer*> live;
  return live;
}

std::filesystem::path ScreenshotName() {
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  std::filesystem::path path = std::string("tiltball-") + stamp + ".png";
  for (int n = 2; std::filesystem::exists(path); ++n) {
    path = std::string("tiltball-") + stamp + "-" + std::to_string(n) + ".png";
  }
  return path;
}

}  // namespace

struct Renderer::Impl {
  std::unique_ptr<render_detail::GlCache> cache;
  std::unique_ptr<render_detail::GlScene> scene;
  std::unique_ptr<render_detail::GlUi> ui;
  render_detail::FrameInput frame;
  render_detail::PassTimer timer;
  GLuint framebuffer = 0, colour = 0, depth = 0;  // the offscreen target, made when first needed
  int width = 0, height = 0;                      // its size
  long frameNumber = 0;
  bool drewOnce = false;
  // Where the last frame went: the window's own back buffer (a presenting renderer: no copy of a
  // whole frame before each swap) or the offscreen target; and whether the window has swapped it
  // away since, so that reading it back means drawing it again.
  bool lastInWindow = false;
  bool presentedSince = false;
  std::vector<uint8_t> pixels;

  void EnsureTarget(int w, int h) {
    if (framebuffer && w == width && h == height) return;
    if (!framebuffer) {
      glGenFramebuffers(1, &framebuffer);
      glGenRenderbuffers(1, &colour);
      glGenRenderbuffers(1, &depth);
    }
    width = w;
    height = h;
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  ~Impl() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
  }
};

Renderer::Renderer(Window& window, const RendererDef& def) : window_(window), def_(def), impl_(new Impl()) {}

std::unique_ptr<Renderer> Renderer::Create(Window& window, const RendererDef& def, std::string* error) {
  window.MakeCurrent();
  std::unique_ptr<Renderer> renderer(new Renderer(window, def));
  auto& impl = *renderer->impl_;
  std::string why;
  impl.scene = render_detail::GlScene::Create(def.shadowMapSize, &why);
  if (impl.scene) impl.ui = render_detail::GlUi::Create(&why);
  if (!impl.scene || !impl.ui) {
    if (error) *error = "the renderer cannot start on \"" + window.RendererName() + "\": " + why;
    return nullptr;
  }
  impl.cache = std::make_unique<render_detail::GlCache>();
  impl.frame.items.reserve(1024);
  LiveRenderers().push_back(renderer.get());
  return renderer;
}

Renderer::~Renderer() {
  auto& live = LiveRenderers();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  window_.MakeCurrent();
  impl_.reset();  // GL objects, while the context still exists
}

Renderer* Renderer::Current() { return LiveRenderers().empty() ? nullptr : LiveRenderers().back(); }

void Renderer::BeforeSceneUnload() { ResetSceneLighting(); }

void Renderer::RenderFrame() { RenderInto(def_.present); }

void Renderer::RenderInto(bool window) {
  auto& impl = *impl_;
  window_.MakeCurrent();
  const int width = std::max(1, window_.DrawableWidth());
  const int height = std::max(1, window_.DrawableHeight());
  GLuint target = 0;  // the window's framebuffer
  if (!window) {
    impl.EnsureTarget(width, height);
    target = impl.framebuffer;
  }
  impl.lastInWindow = window;
  impl.presentedSince = false;
  impl.cache->BeginFrame(++impl.frameNumber);
  stats_ = {};
  impl.timer.Start();

  // ---- gather the scene, then draw it ----
  auto& frame = impl.frame;
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  if (render_detail::GatherFrame(aspect, frame)) {
    impl.scene->Render(frame, target, width, height, *impl.cache, stats_, impl.timer);
  } else {
    // Nothing looks at the scene: the UI alone, on black.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  // ---- the UI, in the points of the screen it was laid out for ----
  if (def_.drawUi) {
    const ui::DrawList& list = uiOverride_ ? *uiOverride_ : ui::CurrentDrawList();
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    impl.ui->Draw(list, screen::Width(), screen::Height(), *impl.cache, stats_);
    impl.timer.Mark(FramePass::Ui, stats_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (impl.frameNumber % 60 == 0) impl.cache->Sweep(impl.frameNumber);
  impl.drewOnce = true;
}

void Renderer::Draw() {
  RenderFrame();
  if (window_.TakeScreenshotRequest()) {
    const auto path = ScreenshotName();
    if (SaveScreenshot(path)) std::fprintf(stderr, "tiltball: screenshot saved to %s\n", path.string().c_str());
  }
  if (!def_.present) return;
  window_.Present();
  impl_->presentedSince = true;
  impl_->timer.Mark(FramePass::Present, stats_);
}

void Renderer::SetPassTiming(bool on) { impl_->timer.SetOn(on); }

std::vector<uint8_t> Renderer::ReadPixels(int* width, int* height) {
  auto& impl = *impl_;
  window_.MakeCurrent();
  // A frame the window has swapped away is drawn again, off screen: the same scene, UI and
  // camera give the same picture.
  if (!impl.drewOnce || (impl.lastInWindow && impl.presentedSince)) RenderInto(false);
  const bool fromWindow = impl.lastInWindow;
  const int w = fromWindow ? std::max(1, window_.DrawableWidth()) : impl.width;
  const int h = fromWindow ? std::max(1, window_.DrawableHeight()) : impl.height;
  std::vector<uint8_t> rows(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fromWindow ? 0 : impl.framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL's rows run bottom to top; pictures run top to bottom. The frame is opaque.
  std::vector<uint8_t> out(rows.size());
  const size_t stride = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y) {
    std::copy_n(&rows[static_cast<size_t>(h - 1 - y) * stride], stride, &out[static_cast<size_t>(y) * stride]);
  }
  for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
  if (width) *width = w;
  if (height) *height = h;
  return out;
}

void Renderer::Finish() {
  window_.MakeCurrent();
  glFinish();
}

bool Renderer::SaveScreenshot(const std::filesystem::path& path) {
  int w = 0, h = 0;
  const auto pixels = ReadPixels(&w, &h);
  std::string error;
  if (!render_detail::WritePng(path, w, h, pixels.data(), &error)) {
    log::Warning("screenshot " + path.string() + " not saved: " + error);
    return false;
  }
  return true;
}

bool SaveScreenshot(const std::filesystem::path& path) {
  Renderer* renderer = Renderer::Current();
  if (!renderer) {
    log::Warning("screenshot " + path.string() + " not saved: nothing is being drawn (no window)");
    return false;
  }
  return renderer->SaveScreenshot(path);
}

}  // namespace tb
