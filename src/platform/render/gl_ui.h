// SPDX-License-Identifier: MIT
// The UI on the GPU: the draw list's quads in order, merged into one draw call for each run of
// quads that share a picture.
#pragma once

#include "platform/render/gl_api.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl_cache.h"
#include "platform/render/renderer.h"

namespace tb::render_detail {

class GlUi {
 public:
  static std::unique_ptr<GlUi> Create(std::string* error);
  ~GlUi();
  GlUi(const GlUi&) = delete;
  GlUi& operator=(const GlUi&) = delete;

  // Draws over whatever the bound framebuffer holds (width x height pixels).
  void Draw(const ui::DrawList& list, int width, int height, GlCache& cache, FrameStats& stats);

 private:
  GlUi() = default;
  struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
  };
  struct Run {
    GLuint texture;
    int first;  // vertex
    int count;
  };
  GLuint program_ = 0;
  GLint screen_ = -1, sampler_ = -1;
  GLuint vao_ = 0, buffer_ = 0;
  size_t capacity_ = 0;  // bytes
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
};

}  // namespace tb::render_detail
