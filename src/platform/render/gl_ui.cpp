// SPDX-License-Identifier: MIT
#include "platform/render/gl_ui.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/gl_program.h"
#include "platform/ui/draw_list.h"

namespace tb::render_detail {

// Builds the UI program first and returns null if that fails, before any buffer exists. The vertex
// layout is then recorded once in the vertex array, so Draw only has to bind it.
std::unique_ptr<GlUi> GlUi::Create(std::string* error) {
  std::unique_ptr<GlUi> ui(new GlUi());
  ui->program_ = BuildProgram(shaders::kUiVertex, shaders::kUiFragment, "ui", error);
  if (!ui->program_) return nullptr;
  ui->screen_ = glGetUniformLocation(ui->program_, "uScreen");
  ui->sampler_ = glGetUniformLocation(ui->program_, "uTexture");
  glGenVertexArrays(1, &ui->vao_);
  glGenBuffers(1, &ui->buffer_);
  glBindVertexArray(ui->vao_);
  glBindBuffer(GL_ARRAY_BUFFER, ui->buffer_);
  // Eight floats make 32 bytes per vertex: position at byte 0, texture coordinates at 8, colour at
  // 16.
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
  glBindVertexArray(0);
  ui->vertices_.reserve(6 * 2048);
  ui->runs_.reserve(128);
  return ui;
}

GlUi::~GlUi() {
  glDeleteProgram(program_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &buffer_);
}

// Turns the visible quads into one vertex array cut into runs, uploads it whole, then issues one
// draw per run.
void GlUi::Draw(const ui::DrawList& list, int width, int height, GlCache& cache, FrameStats& stats) {
  if (list.quads.empty() || width <= 0 || height <= 0) return;
  vertices_.clear();
  runs_.clear();
  for (const auto& q : list.quads) {
    if (q.color.a <= 0.0f) continue;  // fully transparent: nothing to draw
    const GLuint texture = q.image ? cache.Image(*q.image) : cache.White();
    // Only neighbouring quads merge, since reordering could change what overlaps what: pictures A,
    // A, B, A give three runs.
    if (runs_.empty() || runs_.back().texture != texture) {
      runs_.push_back({texture, static_cast<int>(vertices_.size()), 0});
    }
    const Color& c = q.color;
    const Vertex v00{q.x0, q.y0, q.u0, q.v0, c.r, c.g, c.b, c.a};
    const Vertex v10{q.x1, q.y0, q.u1, q.v0, c.r, c.g, c.b, c.a};
    const Vertex v11{q.x1, q.y1, q.u1, q.v1, c.r, c.g, c.b, c.a};
    const Vertex v01{q.x0, q.y1, q.u0, q.v1, c.r, c.g, c.b, c.a};
    // Two triangles sharing the v00 to v11 diagonal, hence six vertices per quad.
    vertices_.insert(vertices_.end(), {v00, v10, v11, v00, v11, v01});
    runs_.back().count += 6;
    ++stats.uiQuads;
  }
  if (vertices_.empty()) return;

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: half-transparent over 1 gives
  // 0.5 + 0.5 = 1, not 0.25 + 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(screen_, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(sampler_, 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const size_t bytes = vertices_.size() * sizeof(Vertex);
  // At least doubles when short: from 19200 bytes (100 quads), a 101st quad leads to 38400.
  if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
  // Fresh storage on each call spares waiting for earlier draws; the buffer name stays, so the
  // recorded layout still holds.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  glActiveTexture(GL_TEXTURE0);
  for (const auto& run : runs_) {
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
    ++stats.drawCalls;
  }
  glBindVertexArray(0);
  // Culling stays off here; GlScene::Render enables it itself.
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace tb::render_detail
