// SPDX-License-Identifier: MIT
#include "platform/render/gl_cache.h"
#include "platform/render/mipmaps.h"

#include <cstddef>

#include "platform/ui/draw_list.h"

namespace tb::render_detail {
namespace {
// Turns meshes, pictures and sky faces into GL objects on first use and hands back the same object
// until the source changes. Lookups go by the source's address, so a hit is also checked against
// what was uploaded: a weak reference for meshes, version and size for pictures, the first face
// for skies. BeginFrame() sets the frame number that picture and sky lookups stamp on their
// entries, and Sweep() compares those stamps with the number it is given, so both must count the
// same frames. A GL context must be current from construction to destruction.
constexpr long kKeepFrames = 120;  // unused pictures are freed after about two seconds
}

// One white pixel stands in for a missing picture: multiplied by it, a colour stays as it is, so
// untextured draws need no shader of their own.
GlCache::GlCache() {
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const uint8_t pixel[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  // The default minifying filter expects mip levels, and this texture has only one; without this
  // line it would be incomplete and not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Runs while the context still exists; Display resets its renderer before its window for that
// reason.
GlCache::~GlCache() {
  for (auto& [key, entry] : meshes_) {
    glDeleteVertexArrays(1, &entry.gl.vao);
    glDeleteBuffers(1, &entry.gl.vertexBuffer);
    glDeleteBuffers(1, &entry.gl.indexBuffer);
  }
  for (auto& [key, entry] : textures_) glDeleteTextures(1, &entry.id);
  for (auto& [key, entry] : skies_) glDeleteTextures(1, &entry.id);
  glDeleteTextures(1, &white_);
}

// The mesh must not be null. The returned reference survives later insertions, since an
// unordered_map does not move its elements, but not the removal of this entry by Sweep().
const GlMesh& GlCache::Mesh(const std::shared_ptr<const MeshData>& mesh) {
  auto& entry = meshes_[mesh.get()];
  // A fresh entry, or a new mesh that happens to sit where a freed one was.
  if (entry.gl.vao != 0 && entry.source.lock() == mesh) return entry.gl;
  // A reused entry keeps its GL names and only has its contents replaced below.
  if (entry.gl.vao == 0) {
    glGenVertexArrays(1, &entry.gl.vao);
    glGenBuffers(1, &entry.gl.vertexBuffer);
    glGenBuffers(1, &entry.gl.indexBuffer);
  }
  // A weak reference, so the cache does not keep the mesh data alive and Sweep() can tell when its
  // last owner has gone.
  entry.source = mesh;
  glBindVertexArray(entry.gl.vao);
  glBindBuffer(GL_ARRAY_BUFFER, entry.gl.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)),
               mesh->vertices.data(), GL_STATIC_DRAW);
  // The index buffer binding is recorded in the bound VAO, so this must come after
  // glBindVertexArray. The vertex buffer is recorded by each glVertexAttribPointer call instead.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.gl.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  // Unbound so that a later index buffer binding cannot change this mesh's VAO.
  glBindVertexArray(0);
  entry.gl.indexCount = static_cast<GLsizei>(mesh->indices.size());
  return entry.gl;
}

// Fills the entry's texture and size; version and lastUsed are left to the caller.
GlCache::TextureEntry& GlCache::Upload(TextureEntry& entry, int width, int height, const uint8_t* pixels,
                                       bool alphaOnly) {
  if (entry.id == 0) glGenTextures(1, &entry.id);
  glBindTexture(GL_TEXTURE_2D, entry.id);
  // Rows are tightly packed. With the default alignment of 4, a glyph row 5 pixels wide would be
  // read as 8 bytes and the picture would come out slanted.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (alphaOnly) {
    // Glyph coverage (one byte a pixel), read as white with that alpha so the quad's colour tints it.
    gl_api::UploadCoverage(width, height, pixels, coverageScratch_);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  }
  if (alphaOnly) {
    // Coverage has a single level, so the filter must not ask for mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  } else {
    // Every level down to 1 x 1, each made from the one above it.
    const uint8_t* level = pixels;
    int levelWidth = width, levelHeight = height;
    for (GLint index = 1; levelWidth > 1 || levelHeight > 1; ++index) {
      // Level 1 goes to buffer 0, level 2 to buffer 1, level 3 to buffer 0 again, so the level
      // being read is never the buffer being written.
      std::vector<uint8_t>& next = index % 2 ? mipScratch_[0] : mipScratch_[1];
      int nextWidth = 0, nextHeight = 0;
      HalveRgba(level, levelWidth, levelHeight, next, nextWidth, nextHeight);
      levelWidth = nextWidth;
      levelHeight = nextHeight;
      glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, levelWidth, levelHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
      level = next.data();
    }
    // Bilinear within the nearest mip level: blending two levels costs a software renderer a
    // sixth of the frame for a difference hardly seen on tiles and planks.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Pictures tile across surfaces; glyphs clamp, so filtering at one edge of the atlas does not
  // pick up the opposite edge.
  const GLint wrap = alphaOnly ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  entry.width = width;
  entry.height = height;
  return entry;
}

// A matching entry returns before Pixels() is called, so a picture whose decoded copy was released
// is not decoded again while its version and size stay the same.
GLuint GlCache::Texture(const tb::Texture* picture) {
  if (!picture || picture->width <= 0 || picture->height <= 0) return white_;
  if (const auto it = textures_.find(picture);
      it != textures_.end() && it->second.id != 0 && it->second.version == picture->version &&
      it->second.width == picture->width && it->second.height == picture->height) {
    it->second.lastUsed = frame_;
    return it->second.id;
  }
  // Materials share their pictures as non-const objects; the cache decodes one on its first
  // upload and frees the decoded copy after it (a picture from a file is decoded again if needed).
  auto* texture = const_cast<tb::Texture*>(picture);
  const auto& pixels = texture->Pixels();
  // Checked before an entry is made, so a picture without enough pixels draws white and is tried
  // again on the next call. The product is taken in size_t because a large width times height
  // times 4 can exceed an int.
  if (pixels.size() < static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * 4) return white_;
  auto& entry = textures_[texture];
  Upload(entry, texture->width, texture->height, pixels.data(), false);
  entry.version = texture->version;
  entry.lastUsed = frame_;
  texture->ReleasePixels();
  return entry.id;
}

// Shares the table with Texture(), keyed by the image's own address. Glyph images upload their
// coverage as it stands; other images are decoded, uploaded and released.
GLuint GlCache::Image(const ui::Image2D& picture) {
  if (picture.width <= 0 || picture.height <= 0) return white_;
  if (const auto it = textures_.find(&picture);
      it != textures_.end() && it->second.id != 0 && it->second.version == picture.version &&
      it->second.width == picture.width && it->second.height == picture.height) {
    it->second.lastUsed = frame_;
    return it->second.id;
  }
  const size_t pixelCount = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
  if (picture.alphaOnly) {
    if (picture.coverage.size() < pixelCount) return white_;
    auto& entry = textures_[&picture];
    Upload(entry, picture.width, picture.height, picture.coverage.data(), true);
    entry.version = picture.version;
    entry.lastUsed = frame_;
    return entry.id;
  }
  // Sprites keep their images as non-const members; the same decode-upload-free as for textures.
  auto& image = const_cast<ui::Image2D&>(picture);
  if (!ui::EnsurePixels(image) ||
      image.rgba.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    return white_;
  }
  auto& entry = textures_[&image];
  Upload(entry, image.width, image.height, image.rgba.data(), false);
  entry.version = image.version;
  entry.lastUsed = frame_;
  ui::ReleasePixels(image);
  return entry.id;
}

// Returns 0 rather than white when there is no usable sky, so the caller has to test for it.
GLuint GlCache::SkyCube(const Material& sky) {
  if (!sky.IsSky()) return 0;
  const void* content = sky.skyFaces[0].get();
  if (const auto it = skies_.find(&sky); it != skies_.end() && it->second.id != 0 && it->second.content == content) {
    it->second.lastUsed = frame_;
    return it->second.id;
  }
  tb::Texture* faces[6] = {};
  for (size_t i = 0; i < 6; ++i) faces[i] = sky.skyFaces[i].get();
  DecodeSideBySide(faces);
  // All six faces are checked before the first GL call, so one bad face cannot leave a partly
  // filled cube or an entry in the table.
  for (const auto& face : sky.skyFaces) {
    const auto& pixels = face->Pixels();
    if (face->width <= 0 || pixels.size() < static_cast<size_t>(face->width) * static_cast<size_t>(face->height) * 4) {
      return 0;  // a face that would not decode (already warned): no sky
    }
  }
  auto& entry = skies_[&sky];
  if (entry.id == 0) glGenTextures(1, &entry.id);
  glBindTexture(GL_TEXTURE_CUBE_MAP, entry.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The cube targets are consecutive, so the order of skyFaces must be +X, -X, +Y, -Y, +Z, -Z.
  for (int face = 0; face < 6; ++face) {
    const auto& picture = sky.skyFaces[static_cast<size_t>(face)];
    // Faces as decoded, first row first: the sky pictures are made for this layout.
    glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), 0, GL_RGBA8, picture->width,
                 picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture->rgba.data());
    picture->ReleasePixels();
  }
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
  entry.content = content;
  entry.lastUsed = frame_;
  return entry.id;
}

// Meshes go as soon as their last owner does. Pictures and skies are known only by raw address,
// which tells nothing about their lifetime, so they go by age.
void GlCache::Sweep(long frame) {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.gl.vao);
      glDeleteBuffers(1, &it->second.gl.vertexBuffer);
      glDeleteBuffers(1, &it->second.gl.indexBuffer);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto* table : {&textures_, &skies_}) {
    for (auto it = table->begin(); it != table->end();) {
      // An entry last used in frame 80 is kept in frame 200, as 120 is not above the limit, and
      // freed in frame 201. If it is needed later, the lookup uploads it again.
      if (frame - it->second.lastUsed > kKeepFrames) {
        glDeleteTextures(1, &it->second.id);
        it = table->erase(it);
      } else {
        ++it;
      }
    }
  }
}

}  // namespace tb::render_detail
