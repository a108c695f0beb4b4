// SPDX-License-Identifier: MIT
#include "platform/render/gl_scene.h"
#include "platform/render/gl_program.h"

#include "platform/core/log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace tb::render_detail {
namespace {

struct Plane {
  Vec3 n;
  float d;
};

// The six clip planes of a view-projection matrix, pointing inwards.
void FrustumPlanes(const Mat4& m, Plane out[6]) {
  auto row = [&](int r) { return std::array<float, 4>{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
  const auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  const std::array<float, 4> planes[6] = {
      {r3[0] + r0[0], r3[1] + r0[1], r3[2] + r0[2], r3[3] + r0[3]},
      {r3[0] - r0[0], r3[1] - r0[1], r3[2] - r0[2], r3[3] - r0[3]},
      {r3[0] + r1[0], r3[1] + r1[1], r3[2] + r1[2], r3[3] + r1[3]},
      {r3[0] - r1[0], r3[1] - r1[1], r3[2] - r1[2], r3[3] - r1[3]},
      {r3[0] - r2[0], r3[1] - r2[1], r3[2] - r2[2], r3[3] - r2[3]},  // far
      {r3[0] + r2[0], r3[1] + r2[1], r3[2] + r2[2], r3[3] + r2[3]},  // near
  };
  for (int i = 0; i < 6; ++i) {
    const Vec3 n{planes[i][0], planes[i][1], planes[i][2]};
    const float len = n.Length();
    out[i] = {n / (len > 0 ? len : 1.0f), planes[i][3] / (len > 0 ? len : 1.0f)};
  }
}

bool Outside(const Plane* planes, int count, Vec3 centre, float radius) {
  for (int i = 0; i < count; ++i) {
    if (Dot(planes[i].n, centre) + planes[i].d < -radius) return true;
  }
  return false;
}

// Whether a sphere may reach into the space the cut-away variant thins out: between the eye and
// the point kept in view (seen from above), within two hole radii of the line of sight, above
// the ground the point stands on. An over-estimate: the shader decides per pixel.
bool NearSightLine(Vec3 eye, Vec3 point, float holeRadius, Vec3 centre, float radius) {
  if (centre.y + radius < point.y - 0.4f * holeRadius) return false;  // all of it below the ground
  const float dx = point.x - eye.x, dz = point.z - eye.z;
  const float reach = std::sqrt(dx * dx + dz * dz);
  if (reach <= 1e-4f) return false;
  const float along = std::clamp(((centre.x - eye.x) * dx + (centre.z - eye.z) * dz) / reach, 0.0f, reach);
  const float nx = eye.x + dx / reach * along, nz = eye.z + dz / reach * along;
  const float off = std::sqrt((centre.x - nx) * (centre.x - nx) + (centre.z - nz) * (centre.z - nz));
  return off < radius + 2.0f * holeRadius;
}

// The height of the top of an item's box in the world (its mesh's bounds through its matrix).
float TopOf(const DrawItem& item) {
  const MeshData& mesh = **item.mesh;
  const Vec3 half = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
  const Vec3 middle = (mesh.boundsMax + mesh.boundsMin) * 0.5f;
  const Mat4& m = item.model;
  const float y = m.At(1, 0) * middle.x + m.At(1, 1) * middle.y + m.At(1, 2) * middle.z + m.At(1, 3);
  return y + std::fabs(m.At(1, 0)) * half.x + std::fabs(m.At(1, 1)) * half.y + std::fabs(m.At(1, 2)) * half.z;
}

const Texture* TextureOf(const DrawItem& item) { return item.material ? item.material->texture.get() : nullptr; }

void SetFloats(float* out, const Color& c) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

constexpr GLsizei kInstanceStride = static_cast<GLsizei>(sizeof(float) * 33);

}  // namespace

std::unique_ptr<GlScene> GlScene::Create(int shadowMapSize, std::string* error) {
  std::unique_ptr<GlScene> scene(new GlScene());
  scene->sky_ = BuildProgram(shaders::kSkyVertex, shaders::kSkyFragment, "sky", error);
  if (!scene->sky_) return nullptr;

  scene->skyInverse_ = glGetUniformLocation(scene->sky_, "uInverseViewProjection");
  scene->skyTint_ = glGetUniformLocation(scene->sky_, "uTint");
  scene->skySampler_ = glGetUniformLocation(scene->sky_, "uSky");

  // Shadow map: a depth texture compared in the sampler (hardware PCF).
  scene->shadowSize_ = std::max(256, shadowMapSize);
  glGenTextures(1, &scene->shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, scene->shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, scene->shadowSize_, scene->shadowSize_, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &scene->shadowFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, scene->shadowFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, scene->shadowTexture_, 0);
  const GLenum noColour = GL_NONE;
  glDrawBuffers(1, &noColour);
  glReadBuffer(GL_NONE);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    if (error) *error = "the shadow map framebuffer is incomplete (status " + std::to_string(status) + ")";
    return nullptr;
  }

  glGenBuffers(1, &scene->instanceBuffer_);
  glGenVertexArrays(1, &scene->emptyVao_);
  scene->instances_.reserve(1024);
  scene->opaque_.reserve(1024);
  scene->cutaway_.reserve(256);
  scene->cutawayBatches_.reserve(64);
  scene->transparent_.reserve(256);
  scene->casters_.reserve(1024);
  scene->opaqueBatches_.reserve(64);
  scene->transparentBatches_.reserve(64);
  scene->casterBatches_.reserve(64);
  return scene;
}

const GlScene::LitProgram* GlScene::Lit(int variant) {
  LitProgram& p = lit_[variant];
  if (p.tried) return p.id ? &p : nullptr;
  p.tried = true;
  static const char* const kVariantNames[4] = {"lit", "lit (shadows)", "lit (cut away)", "lit (shadows, cut away)"};
  const std::string fragment = std::string("#define SHADOWS ") + ((variant & 1) ? "1" : "0") + "\n#define CUTAWAY " +
                               ((variant & 2) ? "1" : "0") + "\n" + shaders::kLitFragmentBody;
  std::string error;
  p.id = BuildProgram(shaders::kLitVertex, fragment.c_str(), kVariantNames[variant], &error);
  if (!p.id) {
    log::Warning("the " + std::string(kVariantNames[variant]) +
                 " shader does not build on this driver, so what it draws is left out: " + error);
    return nullptr;
  }
  p.viewProjection = glGetUniformLocation(p.id, "uViewProjection");
  p.shadowMatrix = glGetUniformLocation(p.id, "uShadowMatrix");
  p.texture = glGetUniformLocation(p.id, "uTexture");
  p.shadowMap = glGetUniformLocation(p.id, "uShadowMap");
  p.lightDirection = glGetUniformLocation(p.id, "uLightDirection");
  p.lightColor = glGetUniformLocation(p.id, "uLightColor");
  p.ambient = glGetUniformLocation(p.id, "uAmbient");
  p.shadowStrength = glGetUniformLocation(p.id, "uShadowStrength");
  p.shadowTexel = glGetUniformLocation(p.id, "uShadowTexel");
  p.eye = glGetUniformLocation(p.id, "uEye");
  p.fogColor = glGetUniformLocation(p.id, "uFogColor");
  p.fogRange = glGetUniformLocation(p.id, "uFogRange");
  p.seeThrough = glGetUniformLocation(p.id, "uSeeThrough");
  return &p;
}

bool GlScene::BuildShadowProgram() {
  if (shadowTried_) return shadow_ != 0;
  shadowTried_ = true;
  std::string error;
  shadow_ = BuildProgram(shaders::kShadowVertex, shaders::kShadowFragment, "shadow", &error);
  if (!shadow_) {
    log::Warning("the shadow shader does not build on this driver, so nothing casts a shadow: " + error);
    return false;
  }
  shadowLightViewProjection_ = glGetUniformLocation(shadow_, "uLightViewProjection");
  return true;
}

GlScene::~GlScene() {
  for (const auto& p : lit_) glDeleteProgram(p.id);
  glDeleteProgram(shadow_);
  glDeleteProgram(sky_);
  glDeleteFramebuffers(1, &shadowFramebuffer_);
  glDeleteTextures(1, &shadowTexture_);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &emptyVao_);
}

void GlScene::SetLitUniforms(const LitProgram& u, const FrameInput& frame, const Mat4& viewProjection,
                             const Mat4& shadowMatrix) const {
  const auto& light = frame.light;
  const float lightScale = light.present ? light.intensity : 0.0f;
  glUseProgram(u.id);
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, viewProjection.m);
  glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, shadowMatrix.m);
  glUniform1i(u.texture, 0);
  glUniform1i(u.shadowMap, 1);
  const Vec3 dir = light.direction.Normalized();
  glUniform3f(u.lightDirection, dir.x, dir.y, dir.z);
  glUniform3f(u.lightColor, light.color.r * lightScale, light.color.g * lightScale, light.color.b * lightScale);
  glUniform3f(u.ambient, frame.ambient.r, frame.ambient.g, frame.ambient.b);
  glUniform1f(u.shadowStrength, std::clamp(light.shadowStrength, 0.0f, 1.0f));
  glUniform1f(u.shadowTexel, 1.0f / static_cast<float>(shadowSize_));
  const Vec3 eye = frame.view.position;
  glUniform3f(u.eye, eye.x, eye.y, eye.z);
  const auto& fog = frame.fog;
  glUniform3f(u.fogColor, fog.color.r, fog.color.g, fog.color.b);
  const bool fogged = fog.end > fog.start;
  glUniform2f(u.fogRange, fog.start, fogged ? 1.0f / (fog.end - fog.start) : 0.0f);
  const Vec3 kept = frame.view.seeThroughPoint;
  glUniform4f(u.seeThrough, kept.x, kept.y, kept.z, frame.view.seeThroughRadius);
}

bool GlScene::ShadowBox(const FrameInput& frame, float aspect, Mat4& lightViewProjection) const {
  const auto& light = frame.light;
  const auto& view = frame.view;
  if (!light.present || !light.shadows || light.shadowStrength <= 0.0f || light.intensity <= 0.0f) return false;
  // A sphere around the part of the view that gets shadows: near plane to the shadow distance.
  const float nearZ = view.nearClip;
  const float farZ = std::max(nearZ + 1.0f, std::min(view.farClip, light.shadowDistance));
  const float tanY = std::tan(view.fieldOfView * kDegToRad * 0.5f);
  const float tanX = tanY * aspect;
  const float mid = 0.5f * (nearZ + farZ);
  const float radius = std::sqrt(0.25f * (farZ - nearZ) * (farZ - nearZ) + farZ * farZ * (tanX * tanX + tanY * tanY));
  const Vec3 centre = view.position + view.rotation.Rotate({0, 0, 1}) * mid;

  const Vec3 dir = light.direction.Normalized();
  const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
  const Quat q = Quat::LookRotation(dir, up);
  // Snap the centre to whole shadow texels so that the shadow edges do not crawl as the camera moves.
  const float texel = 2.0f * radius / static_cast<float>(shadowSize_);
  Vec3 local = q.Inverse().Rotate(centre);
  local.x = std::floor(local.x / texel) * texel;
  local.y = std::floor(local.y / texel) * texel;
  const Vec3 snapped = q.Rotate(local);
  const float pullBack = radius + 50.0f;  // casters up to 50 m towards the light still count
  const Vec3 eye = snapped - dir * pullBack;
  lightViewProjection =
      Mat4::Orthographic(-radius, radius, -radius, radius, 0.0f, pullBack + radius) * Mat4::View(eye, q);
  return true;
}

void GlScene::Gather(const FrameInput& frame, const Mat4& viewProjection, const Mat4* lightViewProjection) {
  Plane planes[6];
  FrustumPlanes(viewProjection, planes);
  Plane lightPlanes[6];
  if (lightViewProjection) FrustumPlanes(*lightViewProjection, lightPlanes);

  opaque_.clear();
  transparent_.clear();
  casters_.clear();
  cutaway_.clear();
  const Vec3 eye = frame.view.position;
  const bool cutting = frame.view.seeThroughRadius > 0.0f;
  for (const auto& item : frame.items) {
    if (!item.mesh || !*item.mesh || !item.material) continue;
    if (!Outside(planes, 6, item.boundsCentre, item.boundsRadius)) {
      if (item.material->transparent) {
        // Glass, water and wind mostly take no shadows: those skip the shadow look-up.
        const bool plain = lightViewProjection &&
                           (!item.receiveShadows || Outside(lightPlanes, 6, item.boundsCentre, item.boundsRadius));
        transparent_.push_back({(item.boundsCentre - eye).LengthSquared(), &item, plain});
      } else if (cutting && TopOf(item) > frame.view.seeThroughPoint.y - 0.4f * frame.view.seeThroughRadius &&
                 NearSightLine(eye, frame.view.seeThroughPoint, frame.view.seeThroughRadius, item.boundsCentre,
                               item.boundsRadius)) {
        // (Floor tiles and slabs stay with the rest: their tops are under the ground the ball
        // stands on, and drawn nearest first they spare the shading of what lies beneath them.)
        cutaway_.push_back(&item);
      } else {
        opaque_.push_back(&item);
      }
    }
    // Depth clamping keeps casters in front of the shadow box's near plane: test the sides and far plane.
    if (lightViewProjection && item.castShadows && !Outside(lightPlanes, 5, item.boundsCentre, item.boundsRadius)) {
      casters_.push_back(&item);
    }
  }
  // Batches by mesh and picture; inside a batch near to far, so that the depth test spares the
  // shading of what nearer things hide (it matters most to a software renderer).
  auto byMeshPictureDistance = [&eye](const DrawItem* a, const DrawItem* b) {
    if (a->mesh->get() != b->mesh->get()) return a->mesh->get() < b->mesh->get();
    if (TextureOf(*a) != TextureOf(*b)) return TextureOf(*a) < TextureOf(*b);
    return (a->boundsCentre - eye).LengthSquared() < (b->boundsCentre - eye).LengthSquared();
  };
  std::sort(opaque_.begin(), opaque_.end(), byMeshPictureDistance);
  std::sort(cutaway_.begin(), cutaway_.end(), byMeshPictureDistance);
  std::sort(transparent_.begin(), transparent_.end(),
            [](const Sorted& a, const Sorted& b) { return a.distance > b.distance; });
  std::sort(casters_.begin(), casters_.end(),
            [](const DrawItem* a, const DrawItem* b) { return a->mesh->get() < b->mesh->get(); });

  instances_.clear();
  auto append = [&](const DrawItem& item) {
    Instance inst;
    std::copy(std::begin(item.model.m), std::end(item.model.m), inst.model);
    // Normal matrix: the cofactors of the upper 3x3 (the inverse transpose up to a scale the shader
    // normalises away).
    const auto& m = item.model;
    auto a = [&](int r, int c) { return m.At(r, c); };
    float cof[3][3];
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) {
        const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
        cof[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
      }
    }
    for (int c = 0; c < 3; ++c) {
      for (int r = 0; r < 3; ++r) inst.normal[c * 3 + r] = cof[r][c];
    }
    SetFloats(inst.color, item.material->color);
    SetFloats(inst.emission, item.material->emissionColor);
    inst.emission[3] = item.receiveShadows ? 1.0f : 0.0f;
    instances_.push_back(inst);
  };
  auto build = [&](auto begin, auto end, auto itemOf, auto plainOf, bool byTexture, std::vector<Batch>& batches) {
    batches.clear();
    for (auto it = begin; it != end; ++it) {
      const DrawItem& item = itemOf(*it);
      const Texture* texture = byTexture ? TextureOf(item) : nullptr;
      const bool plain = plainOf(*it);
      if (batches.empty() || batches.back().mesh->get() != item.mesh->get() || batches.back().texture != texture ||
          batches.back().plain != plain) {
        batches.push_back({item.mesh, texture, static_cast<int>(instances_.size()), 0,
                           (item.boundsCentre - eye).LengthSquared(), plain});
      }
      append(item);
      ++batches.back().count;
    }
  };
  auto direct = [](const DrawItem* item) -> const DrawItem& { return *item; };
  auto shadowed = [](const auto&) { return false; };
  build(opaque_.begin(), opaque_.end(), direct, shadowed, true, opaqueBatches_);
  // Batches front to back too, by their nearest item: a floor's tiles are drawn before the slab
  // under them, so the slab's hidden top fails the depth test instead of being shaded and then
  // covered (a software renderer pays for every shaded pixel).
  std::sort(opaqueBatches_.begin(), opaqueBatches_.end(),
            [](const Batch& a, const Batch& b) { return a.nearest < b.nearest; });
  build(cutaway_.begin(), cutaway_.end(), direct, shadowed, true, cutawayBatches_);
  // Far to near as sorted: a batch ends where the look-up starts or stops being needed, so the
  // blending order stays exactly as it was.
  build(
      transparent_.begin(), transparent_.end(), [](const Sorted& s) -> const DrawItem& { return *s.item; },
      [](const Sorted& s) { return s.plain; }, true, transparentBatches_);
  build(casters_.begin(), casters_.end(), direct, shadowed, false, casterBatches_);
}

void GlScene::Upload() {
  const size_t bytes = instances_.size() * sizeof(Instance);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  } else {
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

void GlScene::BindInstances(int first) {
  static_assert(sizeof(Instance) == 33 * sizeof(float));
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const size_t base = static_cast<size_t>(first) * sizeof(Instance);
  auto attrib = [&](GLuint location, GLint size, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, kInstanceStride, reinterpret_cast<void*>(base + offset));
    glVertexAttribDivisor(location, 1);
  };
  for (GLuint i = 0; i < 4; ++i) attrib(3 + i, 4, offsetof(Instance, model) + i * 4 * sizeof(float));
  for (GLuint i = 0; i < 3; ++i) attrib(7 + i, 3, offsetof(Instance, normal) + i * 3 * sizeof(float));
  attrib(10, 4, offsetof(Instance, color));
  attrib(11, 4, offsetof(Instance, emission));
}

void GlScene::DrawBatches(const Batch& batch, GlCache& cache, bool textured, FrameStats& stats) {
  const GlMesh& mesh = cache.Mesh(*batch.mesh);
  glBindVertexArray(mesh.vao);
  BindInstances(batch.first);
  if (textured) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache.Texture(batch.texture));
  }
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
  ++stats.drawCalls;
  stats.triangles += mesh.indexCount / 3 * batch.count;
}

void GlScene::DrawBatches(const std::vector<Batch>& batches, GlCache& cache, bool textured, FrameStats& stats) {
  for (const auto& batch : batches) DrawBatches(batch, cache, textured, stats);
}

void GlScene::Render(const FrameInput& frame, GLuint target, int width, int height, GlCache& cache, FrameStats& stats,
                     PassTimer& timer) {
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  const auto& view = frame.view;
  const Mat4 viewMatrix = Mat4::View(view.position, view.rotation);
  const Mat4 projection = Mat4::Perspective(view.fieldOfView, aspect, view.nearClip, view.farClip);
  const Mat4 viewProjection = projection * viewMatrix;
  Mat4 lightViewProjection;
  const bool shadows = ShadowBox(frame, aspect, lightViewProjection);

  Gather(frame, viewProjection, shadows ? &lightViewProjection : nullptr);
  Upload();
  stats.instances += static_cast<int>(opaque_.size() + cutaway_.size() + transparent_.size());
  timer.Mark(FramePass::Gather, stats);

  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glFrontFace(GL_CW);  // our left-handed meshes wind clockwise on screen when seen from outside

  // ---- shadow map (not even cleared in a frame without shadows: nothing reads it) ----
  if (shadows) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  if (!opaqueBatches_.empty() || !casterBatches_.empty()) BuildShadowProgram();
  if (shadows && !casterBatches_.empty() && shadow_) {
    glUseProgram(shadow_);
    glUniformMatrix4fv(shadowLightViewProjection_, 1, GL_FALSE, lightViewProjection.m);
    gl_api::SetDepthClamp(true);
    // Only faces turned to the light: one layer per caster instead of two halves the shadow
    // pass on a software renderer. One-sided shapes (planes, quads) cast from their front.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    DrawBatches(casterBatches_, cache, false, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    gl_api::SetDepthClamp(false);
  }
  timer.Mark(FramePass::Shadow, stats);

  // ---- opaque ----
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width, height);
  const Color& bg = view.background;
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDepthFunc(GL_LESS);

  Mat4 toTexture = Mat4::Identity();
  toTexture.m[0] = toTexture.m[5] = toTexture.m[10] = 0.5f;
  toTexture.m[12] = toTexture.m[13] = toTexture.m[14] = 0.5f;
  const Mat4 shadowMatrix = toTexture * lightViewProjection;

  // The first frame with meshes builds every variant at once, so that none is built (and
  // allocates) later in steady play when a wall first comes between the eye and the ball.
  const bool anyMeshes = !opaqueBatches_.empty() || !transparentBatches_.empty() || !cutawayBatches_.empty();
  if (anyMeshes) {
    for (int variant = 0; variant < 4; ++variant) Lit(variant);
  }
  const LitProgram* u = anyMeshes ? Lit(shadows ? 1 : 0) : nullptr;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  if (u) {
    SetLitUniforms(*u, frame, viewProjection, shadowMatrix);
    DrawBatches(opaqueBatches_, cache, true, stats);
  }
  // What may stand between the eye and the ball, after everything else so that the rest of the
  // frame keeps its early depth test.
  if (!cutawayBatches_.empty()) {
    if (const LitProgram* cut = Lit((shadows ? 1 : 0) + 2)) {
      SetLitUniforms(*cut, frame, viewProjection, shadowMatrix);
      DrawBatches(cutawayBatches_, cache, true, stats);
    }
  }
  timer.Mark(FramePass::Opaque, stats);

  // ---- sky, behind everything drawn so far ----
  if (frame.sky) {
    if (const GLuint cube = cache.SkyCube(*frame.sky)) {
      Mat4 rotationOnly = viewMatrix;
      rotationOnly.m[12] = rotationOnly.m[13] = rotationOnly.m[14] = 0.0f;
      const Mat4 inverse = (projection * rotationOnly).Inverse();
      glUseProgram(sky_);
      glUniformMatrix4fv(skyInverse_, 1, GL_FALSE, inverse.m);
      const Color& tint = frame.sky->color;
      glUniform4f(skyTint_, tint.r, tint.g, tint.b, tint.a);
      glUniform1i(skySampler_, 2);
      glActiveTexture(GL_TEXTURE2);
      glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
      glDepthFunc(GL_LEQUAL);
      glDepthMask(GL_FALSE);
      glDisable(GL_CULL_FACE);
      glBindVertexArray(emptyVao_);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      ++stats.drawCalls;
      glDepthMask(GL_TRUE);
      glDepthFunc(GL_LESS);
      glEnable(GL_CULL_FACE);
    }
  }
  timer.Mark(FramePass::Sky, stats);

  // ---- transparent, far to near ----
  if (!transparentBatches_.empty() && u) {
    const LitProgram* plain = shadows ? Lit(0) : nullptr;
    if (plain) SetLitUniforms(*plain, frame, viewProjection, shadowMatrix);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    GLuint current = 0;
    for (const Batch& batch : transparentBatches_) {
      const GLuint program = batch.plain && plain ? plain->id : u->id;
      if (program != current) glUseProgram(current = program);
      DrawBatches(batch, cache, true, stats);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  timer.Mark(FramePass::Transparent, stats);
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace tb::render_detail
