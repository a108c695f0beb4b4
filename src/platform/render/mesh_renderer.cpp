#include "platform/render/mesh_renderer.h"

#include "platform/render/render_world.h"

namespace tb {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  t.Field("mesh", &MeshRenderer::mesh,
          "\"cube\", \"sphere\", \"cylinder\", \"capsule\", \"plane\", \"quad\", or a mesh file (meshes/NAME.obj)");
  t.Field("material", &MeshRenderer::material,
          "material asset to start from (materials/NAME.json); when set, color/texture/transparent are not used");
  t.Field("color", &MeshRenderer::color, "base colour [r,g,b,a] (\"_Color\")");
  t.Field("texture", &MeshRenderer::texture, "picture multiplied with the colour (textures/NAME.png)");
  t.Field("emissionColor", &MeshRenderer::emissionColor, "light of its own [r,g,b,a] (\"_EmissionColor\")");
  t.Field("transparent", &MeshRenderer::transparent, "blend by the colour's alpha; drawn after opaque things");
  t.Field("castShadows", &MeshRenderer::castShadows, "casts a shadow from the directional light");
  t.Field("receiveShadows", &MeshRenderer::receiveShadows, "shows the shadows cast on it");
}

void MeshRenderer::EnsureMaterial() {
  if (materialBuilt_) return;
  materialBuilt_ = true;
  if (material) {
    instance_ = *material;  // our own copy: the asset stays as it was
    return;
  }
  instance_.color = color;
  instance_.emissionColor = emissionColor;
  instance_.texture = texture;
  instance_.transparent = transparent;
}

Material& MeshRenderer::GetMaterial() {
  EnsureMaterial();
  return instance_;
}

const MeshData* MeshRenderer::Mesh() {
  if (!meshResolved_) {
    mesh_ = LoadMesh(mesh);
    meshResolved_ = true;
  }
  return mesh_.get();
}

void MeshRenderer::SetMesh(std::string_view name) {
  mesh = std::string(name);
  meshResolved_ = false;
  modelChange_ = 0;  // bounds depend on the mesh
}

void MeshRenderer::OnCreate() {
  EnsureMaterial();
  Mesh();
}

void MeshRenderer::OnEnabled() {
  render_detail::MeshRenderers().Add(this);
  registered_ = true;
}

void MeshRenderer::OnDisabled() {
  render_detail::MeshRenderers().Remove(this);
  registered_ = false;
}

void MeshRenderer::OnDestroy() {
  if (registered_) render_detail::MeshRenderers().Remove(this);
  registered_ = false;
}

TILTBALL_COMPONENT(MeshRenderer);

}  // namespace tb
