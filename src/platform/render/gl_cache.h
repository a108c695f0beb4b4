// SPDX-License-Identifier: MIT
// GPU copies of meshes and pictures, made on first use and refreshed when the source changes.
// Entries whose source has gone are freed by Sweep().
#pragma once

#include "platform/render/gl_api.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace tb::ui {
struct Image2D;
}

namespace tb::render_detail {

struct GlMesh {
  GLuint vao = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
};

class GlCache {
 public:
  GlCache();
  ~GlCache();
  GlCache(const GlCache&) = delete;
  GlCache& operator=(const GlCache&) = delete;

  // The mesh's buffers; its VAO has the vertex attributes 0-2 set and `instanceBuffer` bound for
  // the caller's per-instance attributes.
  const GlMesh& Mesh(const std::shared_ptr<const MeshData>& mesh);
  GLuint Texture(const tb::Texture* texture);  // white for null
  GLuint Image(const ui::Image2D& image);      // UI sprite or glyph atlas
  GLuint SkyCube(const Material& sky);         // 0 when it has no faces
  GLuint White() const { return white_; }

  // Frees what nobody drew for a while (call once per frame).
  void Sweep(long frame);
  void BeginFrame(long frame) { frame_ = frame; }

 private:
  struct MeshEntry {
    std::weak_ptr<const MeshData> source;
    GlMesh gl;
  };
  struct TextureEntry {
    GLuint id = 0;
    uint64_t version = 0;
    int width = 0;
    int height = 0;
    const void* content = nullptr;  // the face pointer for skies, to notice a swap
    long lastUsed = 0;
  };
  // `pixels`: four bytes a pixel, or one (coverage) when `alphaOnly`.
  TextureEntry& Upload(TextureEntry& entry, int width, int height, const uint8_t* pixels, bool alphaOnly);

  std::unordered_map<const MeshData*, MeshEntry> meshes_;
  std::unordered_map<const void*, TextureEntry> textures_;
  std::unordered_map<const void*, TextureEntry> skies_;
  std::vector<uint8_t> mipScratch_[2];    // two levels in turn: the one read and the one made
  std::vector<uint8_t> coverageScratch_;  // glyphs as white RGBA where there is no swizzle (ES)
  GLuint white_ = 0;
  long frame_ = 0;
};

}  // namespace tb::render_detail
