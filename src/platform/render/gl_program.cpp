// SPDX-License-Identifier: MIT
#include "platform/render/gl_program.h"

#include <vector>

namespace tb::render_detail {
namespace {

// Every shader source is written once for both GL 3.3 core and ES 3.0; only this prefix differs.
// ES has no default precision for floats in fragment shaders, nor for shadow samplers.
#ifdef __EMSCRIPTEN__
constexpr const char* kShaderPrefix =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n"
    "precision highp samplerCube;\n";
#else
// GLSL wants the version line before any other code, so a caller's own lines, such as the SHADOWS
// define, belong in the source string and not in front of this prefix. The closing newline keeps
// the source's first line off the directive.
constexpr const char* kShaderPrefix = "#version 330 core\n";
#endif

// Shaders and programs have separate query calls, hence the flag.
std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // The reported length counts the terminating zero and is 0 when there is no log. The buffer then
  // still holds one zero byte, so the result is an empty string and not a read past the end.
  std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return text.data();
}

// Returns a shader the caller must delete, or 0 with the driver's bare log in `error`;
// BuildProgram() adds which program and stage it came from.
GLuint Compile(GLenum kind, const char* source, std::string* error) {
  GLuint shader = glCreateShader(kind);
  const char* parts[] = {kShaderPrefix, source};
  // The driver joins the two strings in order. Null lengths mean that each one ends at its
  // terminating zero.
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    if (error) *error = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// Compiles both stages, links them and returns a program the caller owns. Each failure path
// deletes what was made so far and returns 0. The message names the program and the stage: with
// the name "sky", a bad fragment source gives "sky fragment shader: " and then the log.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, const char* name, std::string* error) {
  std::string log;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, &log);
  if (!vs) {
    if (error) *error = std::string(name) + " vertex shader: " + log;
    return 0;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, &log);
  if (!fs) {
    // The vertex shader has compiled by now and belongs to no program yet, so it must be deleted
    // here.
    glDeleteShader(vs);
    if (error) *error = std::string(name) + " fragment shader: " + log;
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it together with the program. Doing this
  // before the link check covers success and failure alike.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    // The log has to be read before the program is deleted.
    if (error) *error = std::string(name) + " program: " + InfoLog(program, true);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

namespace shaders {

// Locations 0 to 2 match the attributes GlCache::Mesh() sets up. A mat4 attribute would take four
// locations anyway, so the model matrix arrives as its four columns in 3 to 6. Normals have their
// own matrix in 7 to 9, because under uneven scaling the model matrix would tilt them; the
// fragment stage makes them unit length again. vShadowCoord is passed on without a division by w,
// so uShadowMatrix must be affine, as it is for a light with parallel rays.
const char* const kLitVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iEmission;  // rgb emission, a: 1 when the surface takes shadows

uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;  // world to shadow-map texture space (0..1)

out vec3 vNormal;
out vec2 vUv;
// Colours are the instance's own, the same at every corner: flat, so that a software renderer
// does not interpolate eight values for every pixel.
flat out vec4 vColor;
flat out vec4 vEmission;
out vec3 vShadowCoord;
out vec3 vWorld;

void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vUv = aUv;
  vColor = iColor;
  vEmission = iEmission;
  vShadowCoord = (uShadowMatrix * world).xyz;
  vWorld = world.xyz;
  gl_Position = uViewProjection * world;
}
)";

// Compiled in variants: SHADOWS 0 for frames without shadows and 1 when the sun casts them;
// CUTAWAY 1 for the pieces that may stand between the eye and the ball. A software renderer
// runs both sides of a branch, so a variant without a feature must not contain its code at all,
// and a shader that can discard loses the early depth test, so only the few pieces near the
// line of sight are drawn with it.
const char* const kLitFragmentBody = R"(
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vEmission;
in vec3 vShadowCoord;
in vec3 vWorld;

uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;      // colour times intensity; black without a light
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform float uShadowTexel;    // 1 / shadow map size
uniform vec3 uEye;             // world position of the camera
uniform vec3 uFogColor;
uniform vec2 uFogRange;        // x: metres where the fog starts, y: 1 / its depth (0: no fog)
uniform vec4 uSeeThrough;      // xyz: the point kept in view, w: the cut-away hole's radius there

out vec4 fragColor;

#if SHADOWS
float ShadowTap(vec3 c, vec2 offset) {
  return texture(uShadowMap, vec3(c.xy + offset * uShadowTexel, c.z));
}

float Shadow(float facing) {
  // Surfaces at a grazing angle need a larger bias against self-shadowing stripes.
  float bias = uShadowTexel * (1.0 + 2.0 * (1.0 - facing));
  vec3 c = vec3(vShadowCoord.xy, vShadowCoord.z - bias);
  // One filtered lookup (it compares and blends four texels), moved by half a texel in a
  // different direction in each pixel of a 2 x 2 block: neighbouring pixels see four places of
  // the map, so the edge fades over a 3 x 3 block like four lookups would, without the steps of a
  // single one, for the cost of one (the software renderer pays per lookup).
  ivec2 cell = ivec2(gl_FragCoord.xy) & 1;
  vec2 jitter = vec2(cell.x == cell.y ? -0.5 : 0.5, cell.y == 1 ? 0.5 : -0.5);
  float lit = ShadowTap(c, jitter);
  // Outside the map (beyond the shadow distance) everything is lit.
  vec3 inside = step(vec3(0.0), vShadowCoord) * step(vShadowCoord, vec3(1.0));
  return mix(1.0, lit, inside.x * inside.y * inside.z);
}
#endif

#if CUTAWAY
// The space between the eye and the point kept in view, above the ground the point stands on
// and up to a couple of metres either side of the line of sight: a fragment there is dropped on
// an ordered-dither share of the pixels, so a wall in front of the ball turns into a faint
// screen instead of hiding it (and the floor it stands on is left alone).
void CutAway() {
  vec2 toPoint = uSeeThrough.xz - uEye.xz;
  float reach = length(toPoint);
  vec2 dir = toPoint / max(reach, 0.0001);
  vec2 p = vWorld.xz - uEye.xz;
  float along = dot(p, dir);
  float side = abs(dot(p, vec2(dir.y, -dir.x)));
  float limit = reach - uSeeThrough.w;
  float ground = uSeeThrough.y - 0.4 * uSeeThrough.w;
  float cover = step(0.0, along) * smoothstep(limit, limit - 0.5, along) *
                smoothstep(2.0 * uSeeThrough.w, 1.4 * uSeeThrough.w, side) *
                smoothstep(ground, ground + 0.1, vWorld.y);
  ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
  int mixed = cell.x ^ cell.y;
  int order = ((mixed & 1) << 3) | ((cell.y & 1) << 2) | (mixed & 2) | ((cell.y >> 1) & 1);
  if ((float(order) + 0.5) / 16.0 < 0.82 * cover) discard;
}
#endif

void main() {
#if CUTAWAY
  CutAway();
#endif
  vec4 base = vColor * texture(uTexture, vUv);
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  float facing = max(dot(n, -uLightDirection), 0.0);
  float light = facing;
#if SHADOWS
  // vEmission.a is 1 for surfaces that show shadows.
  light *= 1.0 - uShadowStrength * vEmission.a * (1.0 - Shadow(facing));
#endif
  // A little sky light from above, a little less from below, so shapes read without the sun.
  vec3 ambient = uAmbient * (0.85 + 0.15 * n.y);
  vec3 lit = base.rgb * (ambient + uLightColor * light);
  // Far surfaces fade into the haze; light of their own (switches, the goal's beacon) still
  // shines through it.
  float fog = clamp((length(vWorld - uEye) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
  fragColor = vec4(mix(lit, uFogColor, fog) + vEmission.rgb, base.a);
}
)";

// Uses the same locations for position and model matrix as the lit shader, so one VAO and one
// instance layout serve both passes. Normals, texture coordinates and colours are not read.
const char* const kShadowVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = uLightViewProjection * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

// Depth is written without any help from the shader, so main is empty. The stage still has to
// exist because BuildProgram() compiles and links both.
const char* const kShadowFragment = R"(void main() {}
)";

// Needs no vertex buffer: vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), a triangle
// that covers the whole -1 to 1 square without a diagonal seam. With z equal to w the depth is
// exactly 1, so over a depth buffer cleared to 1 the depth test must accept equal values. The view
// has to be rotation only: the unprojected point is then measured from the eye and serves directly
// as the direction. After the division by w the three points lie on one plane, so interpolating
// between them gives the right direction at each pixel.
const char* const kSkyVertex = R"(uniform mat4 uInverseViewProjection;  // rotation-only view
out vec3 vDirection;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vDirection = far.xyz / far.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Only the tint's rgb counts; the output is opaque whatever its alpha.
const char* const kSkyFragment = R"(in vec3 vDirection;
uniform samplerCube uSky;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
  // A cube map is looked up by direction alone: no need to make it unit length.
  fragColor = vec4(texture(uSky, vDirection).rgb * uTint.rgb, 1.0);
}
)";

// Maps pixels to clip space and flips y, since pixel rows run downwards and clip space runs
// upwards. On a 540 x 960 screen (0, 0) becomes (-1, 1), (270, 240) becomes (0, 0.5) and (540,
// 960) becomes (1, -1). A flat colour is taken from one vertex of each triangle, so all corners of
// a quad must carry the same one.
const char* const kUiVertex = R"(layout(location = 0) in vec2 aPosition;  // pixels, origin top-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
flat out vec4 vColor;  // one colour per quad
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// One product covers each kind of quad. The white texture leaves the plain colour, a sprite is
// tinted, and a glyph reads as white with its coverage as alpha: colour (1, 0, 0, 0.8) at coverage
// 0.5 gives (1, 0, 0, 0.4). The rgb is not multiplied by that alpha here.
const char* const kUiFragment = R"(in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace shaders
}  // namespace tb::render_detail
