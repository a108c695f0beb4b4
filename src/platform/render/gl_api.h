// SPDX-License-Identifier: MIT
// The OpenGL the renderer draws with: 3.3 core through libepoxy on the desktop, ES 3.0 (WebGL 2)
// in the browser. The few places where the two differ are named here, so the drawing code reads
// the same for both.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tb::render_detail::gl_api {

// ES has no depth clamp: there the shadow pass clips casters at the light's near plane.
inline void SetDepthClamp(bool on) {
#ifdef GL_DEPTH_CLAMP
  if (on) {
    glEnable(GL_DEPTH_CLAMP);
  } else {
    glDisable(GL_DEPTH_CLAMP);
  }
#else
  (void)on;
#endif
}

// Uploads glyph coverage (one byte a pixel) to the bound texture so that it reads as white with
// that alpha. With texture swizzle the texture keeps one byte a pixel (a quarter of the memory of
// a full-colour copy); ES has no swizzle (a one-channel texture would read as red), so there it
// is expanded to white RGBA in `scratch`.
inline void UploadCoverage(int width, int height, const uint8_t* coverage, std::vector<uint8_t>& scratch) {
#ifdef GL_TEXTURE_SWIZZLE_RGBA
  (void)scratch;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
  const GLint whiteWithCoverage[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, whiteWithCoverage);
#else
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  scratch.resize(pixels * 4);
  for (size_t i = 0; i < pixels; ++i) {
    scratch[4 * i] = scratch[4 * i + 1] = scratch[4 * i + 2] = 255;
    scratch[4 * i + 3] = coverage[i];
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, scratch.data());
#endif
}

}  // namespace tb::render_detail::gl_api
