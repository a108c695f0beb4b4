// SPDX-License-Identifier: MIT
// The 3D part of a frame on the GPU: shadow map, instanced opaque batches, sky, transparent
// surfaces. Reads a FrameInput; knows nothing about components.
#pragma once

#include "platform/render/gl_api.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/render/frame_input.h"
#include "platform/render/gl_cache.h"
#include "platform/render/pass_timer.h"
#include "platform/render/renderer.h"

namespace tb::render_detail {

class GlScene {
 public:
  static std::unique_ptr<GlScene> Create(int shadowMapSize, std::string* error);
  ~GlScene();
  GlScene(const GlScene&) = delete;
  GlScene& operator=(const GlScene&) = delete;

  // Draws into the framebuffer `target` (already sized width x height) and adds to `stats`.
  void Render(const FrameInput& frame, GLuint target, int width, int height, GlCache& cache, FrameStats& stats,
              PassTimer& timer);

 private:
  GlScene() = default;
  struct Instance {
    float model[16];
    float normal[9];
    float color[4];
    float emission[4];  // a: takes shadows
  };
  struct Batch {
    const std::shared_ptr<const MeshData>* mesh;
    const Texture* texture;
    int first;  // into instances_
    int count;
    float nearest = 0.0f;  // squared distance of its nearest item from the eye
    // No shadow can fall on any of it (they take none, or lie outside the shadow map): drawn by
    // the variant without the shadow look-up, the same pixels for less work.
    bool plain = false;
  };
  void Gather(const FrameInput& frame, const Mat4& viewProjection, const Mat4* lightViewProjection);
  void Upload();
  void BindInstances(int first);
  void DrawBatches(const std::vector<Batch>& batches, GlCache& cache, bool textured, FrameStats& stats);
  void DrawBatches(const Batch& batch, GlCache& cache, bool textured, FrameStats& stats);
  bool ShadowBox(const FrameInput& frame, float aspect, Mat4& lightViewProjection) const;

  struct LitProgram {
    GLuint id = 0;
    bool tried = false;  // built (or failed, and said so) on its first use
    GLint viewProjection = -1, shadowMatrix = -1, texture = -1, shadowMap = -1, lightDirection = -1, lightColor = -1,
          ambient = -1, shadowStrength = -1, shadowTexel = -1, eye = -1, fogColor = -1, fogRange = -1, seeThrough = -1;
  };
  // [shadows + 2 * cutaway]: without and with shadows, then the same cutting away what stands
  // between the eye and the point kept in view.
  // Built by the first frame that draws meshes: the title and the menus, which draw none, start
  // without compiling them (a software driver spends tens of milliseconds on them).
  LitProgram lit_[4];
  const LitProgram* Lit(int variant);
  bool BuildShadowProgram();
  void SetLitUniforms(const LitProgram& u, const FrameInput& frame, const Mat4& viewProjection,
                      const Mat4& shadowMatrix) const;
  GLuint shadow_ = 0, sky_ = 0;
  bool shadowTried_ = false;
  GLint shadowLightViewProjection_ = -1;
  GLint skyInverse_ = -1, skyTint_ = -1, skySampler_ = -1;
  GLuint shadowFramebuffer_ = 0, shadowTexture_ = 0;
  int shadowSize_ = 0;
  GLuint instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;  // bytes
  GLuint emptyVao_ = 0;          // for the sky's attribute-less triangle

  std::vector<Instance> instances_;
  struct Sorted {
    float distance;
    const DrawItem* item;
    bool plain;
  };
  std::vector<const DrawItem*> opaque_, casters_, cutaway_;
  std::vector<Sorted> transparent_;
  std::vector<Batch> opaqueBatches_, transparentBatches_, casterBatches_, cutawayBatches_;
};

}  // namespace tb::render_detail
