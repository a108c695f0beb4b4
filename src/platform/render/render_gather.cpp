// SPDX-License-Identifier: MIT
#include "platform/render/render_gather.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_world.h"
#include "platform/render/sky.h"

namespace tb::render_detail {
namespace {

// Collects the view, light, ambient, fog, sky and draw items of one frame from the scene into a
// FrameInput. GatherFrame runs the helpers and leaves the items for last, as they are needed only
// with a camera. Items point at the mesh handle and material inside each renderer, so the
// renderers must outlive the use of the frame.
void GatherView(const Camera& camera, float aspect, ViewInput& view) {
  view.position = camera.GetTransform().Position();
  view.rotation = camera.GetTransform().Rotation();
  view.fieldOfView = std::clamp(camera.EffectiveFieldOfView(aspect), 1.0f, 179.0f);
  view.nearClip = std::max(camera.nearClip, 0.001f);
  // Keeps the depth range from being empty: near 1 and far 0.5 give a far of 2.
  view.farClip = std::max(camera.farClip, view.nearClip * 2.0f);
  view.background = camera.backgroundColor;
  const GameObject* kept = camera.seeThrough;
  if (kept && kept->ActiveInHierarchy() && camera.seeThroughRadius > 0.0f) {
    view.seeThroughPoint = kept->GetTransform().Position();
    view.seeThroughRadius = camera.seeThroughRadius;
  } else {
    view.seeThroughRadius = 0.0f;
  }
}

void GatherLight(LightInput& out) {
  const DirectionalLight* light = MainLight();
  // Without a light only this flag is written, and the other fields keep their old values.
  out.present = light != nullptr;
  if (!light) return;
  out.direction = light->Direction();
  out.color = light->color;
  out.intensity = light->intensity;
  out.shadows = light->shadows;
  out.shadowStrength = light->shadowStrength;
  out.shadowDistance = light->shadowDistance;
}

void GatherItems(std::vector<DrawItem>& items) {
  for (MeshRenderer* renderer : MeshRenderers().Items()) {
    const MeshData* mesh = renderer->Mesh();
    // The null test must come before CurrentPlacement, which has a valid answer only for a
    // resolved mesh.
    if (!mesh || mesh->indices.empty() || !renderer->Object().ActiveInHierarchy()) continue;
    const MeshRenderer::Placement& placement = renderer->CurrentPlacement();
    DrawItem item;
    item.mesh = &renderer->MeshHandle();
    item.material = &renderer->GetMaterial();
    std::copy(std::begin(placement.model), std::end(placement.model), item.model.m);
    item.boundsCentre = placement.boundsCentre;
    item.boundsRadius = placement.boundsRadius;
    item.castShadows = renderer->castShadows;
    item.receiveShadows = renderer->receiveShadows;
    items.push_back(item);
  }
}

}  // namespace

bool GatherFrame(float aspect, FrameInput& frame) {
  frame.items.clear();
  const Camera* camera = MainCamera();
  if (camera) GatherView(*camera, aspect, frame.view);
  GatherLight(frame.light);
  frame.ambient = AmbientLight();
  const Fog fog = CurrentFog();
  // An end of 0 is what marks disabled fog.
  frame.fog = {.color = fog.color, .start = fog.start, .end = fog.Enabled() ? fog.end : 0.0f};
  frame.sky = SkyMaterial().get();
  // Without a camera the light, fog and sky are still filled in, but the item list stays empty and
  // the view is untouched.
  if (!camera) return false;
  GatherItems(frame.items);
  return true;
}

}  // namespace tb::render_detail
