// SPDX-License-Identifier: MIT
// Shader programs: compile and link with readable errors, and the game's shader sources.
#pragma once

#include "platform/render/gl_api.h"

#include <string>

namespace tb::render_detail {

// Compiles and links; 0 with `error` holding the driver's log on failure. The sources carry no
// `#version` line: the platform's own is put in front of each.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, const char* name, std::string* error);

namespace shaders {
// Lit, instanced meshes (attributes 0-2 per vertex, 3-11 per instance). The fragment body needs
// "#define SHADOWS 0" or "1" in front of it.
extern const char* const kLitVertex;
extern const char* const kLitFragmentBody;
// Depth only, for the shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// The sky: one triangle over the screen at the far plane.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// UI quads in screen pixels.
extern const char* const kUiVertex;
extern const char* const kUiFragment;
}  // namespace shaders

}  // namespace tb::render_detail
