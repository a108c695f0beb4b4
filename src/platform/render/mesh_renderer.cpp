// SPDX-License-Identifier: MIT
#include "platform/render/mesh_renderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/render/mat4.h"
#include "platform/render/render_world.h"

namespace tb {

namespace {
// Checks, reads and writes shapes as JSON, builds drawable meshes from them and runs the
// MeshRenderer component. Material and mesh are made once, on creation or at the first request,
// and a flag for each records it; SetMesh clears the mesh flag so that the next Mesh() resolves
// again. CurrentPlacement builds on Mesh() and keeps its answer until the transform's change count
// or the mesh differs. Enabling puts the renderer in the shared list MeshRenderers(), and
// disabling or destroying takes it out.
constexpr const char* kShapeForm = "a shape is {\"vertices\": [[x,y,z], ...], \"triangles\": [a,b,c, ...]}";
// The world matrix of a transform, composed up its parents (keeps skew from rotated, unevenly
// scaled parents, which a position/rotation/scale triple cannot).
render_detail::Mat4 WorldMatrix(const Transform& t) {
  const auto local = render_detail::Mat4::FromTRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
  // The recursion ends at the transform without a parent. The parent's matrix stands on the left,
  // so the local one acts on a point first.
  return t.Parent() ? WorldMatrix(*t.Parent()) * local : local;
}

}  // namespace

// Returns an empty string for a good value and a message otherwise. The order of the steps counts:
// the corner loop reads items as ints only after both lists have passed their own checks.
std::string FieldCodec<MeshShape>::Check(const Json& v, const ReferenceChecker& refs) {
  if (!v.is_object()) return std::string("expected ") + kShapeForm;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it.key() != "vertices" && it.key() != "triangles") {
      return "unknown key \"" + it.key() + "\"; " + kShapeForm;
    }
  }
  if (!v.contains("vertices") || !v.contains("triangles")) return std::string("needs both keys; ") + kShapeForm;
  if (auto error = FieldCodec<std::vector<Vec3>>::Check(v["vertices"], refs); !error.empty()) {
    return "\"vertices\": " + error;
  }
  if (auto error = FieldCodec<std::vector<int>>::Check(v["triangles"], refs); !error.empty()) {
    return "\"triangles\": " + error;
  }
  const size_t vertexCount = field_codec::ListSize(v["vertices"]);
  const size_t cornerCount = field_codec::ListSize(v["triangles"]);
  // An empty list fails too. As each corner must then name a vertex, a shape that passes has
  // vertices and is not Empty(), which is what makes Mesh() choose it over the name.
  if (cornerCount == 0 || cornerCount % 3 != 0) {
    return "\"triangles\" holds " + std::to_string(cornerCount) + " numbers; it needs three per triangle";
  }
  for (size_t i = 0; i < cornerCount; ++i) {
    const int corner = field_codec::ReadInt(field_codec::ListItem(v["triangles"], i));
    if (corner < 0 || static_cast<size_t>(corner) >= vertexCount) {
      return "\"triangles\" item " + std::to_string(i) + ": vertex " + std::to_string(corner) +
             " does not exist (there are " + std::to_string(vertexCount) + ")";
    }
  }
  return {};
}

// Needs a value that passed Check: `v` is const, and operator[] on a const Json requires the key
// to be there.
void FieldCodec<MeshShape>::Read(MeshShape& out, const Json& v, const ReferenceResolver& refs) {
  FieldCodec<std::vector<Vec3>>::Read(out.vertices, v["vertices"], refs);
  FieldCodec<std::vector<int>>::Read(out.triangles, v["triangles"], refs);
}

// Made an object first; operator[] then adds the two keys that Check demands.
void FieldCodec<MeshShape>::Write(Json& out, const MeshShape& v) {
  out = Json::object();
  FieldCodec<std::vector<Vec3>>::Write(out["vertices"], v.vertices);
  FieldCodec<std::vector<int>>::Write(out["triangles"], v.triangles);
}

// Triangles share no vertices, even where they meet, because each corner carries the flat normal
// of its own triangle. Skipped triangles add nothing, so the result is empty when all are skipped.
MeshData BuildShapeMesh(const MeshShape& shape) {
  MeshData mesh;
  const size_t count = shape.vertices.size();
  auto valid = [count](int i) { return i >= 0 && static_cast<size_t>(i) < count; };
  // An incomplete triple at the end is left out: with 7 numbers, t takes only 0 and 3.
  for (size_t t = 0; t + 2 < shape.triangles.size(); t += 3) {
    const int ia = shape.triangles[t], ib = shape.triangles[t + 1], ic = shape.triangles[t + 2];
    if (!valid(ia) || !valid(ib) || !valid(ic)) continue;  // shapes made in code are not checked
    const Vec3 a = shape.vertices[static_cast<size_t>(ia)];
    const Vec3 b = shape.vertices[static_cast<size_t>(ib)];
    const Vec3 c = shape.vertices[static_cast<size_t>(ic)];
    const Vec3 face = Cross(b - a, c - a);
    const float length = face.Length();
    // Written as a negation so that a NaN length is skipped as well; it must come before the
    // division by length.
    if (!(length > 1e-12f)) continue;  // no area: nothing to see, no normal to light it by
    const Vec3 normal = face / length;
    // Lay the texture on the plane the face is most nearly in.
    const float nx = std::fabs(normal.x), ny = std::fabs(normal.y), nz = std::fabs(normal.z);
    // Drops the axis along which the normal is longest: a normal of (0, 1, 0) takes uv from x and
    // z. On a tie y goes first, then x.
    auto uv = [&](Vec3 p) -> Vec2 {
      if (ny >= nx && ny >= nz) return {p.x, p.z};
      if (nx >= nz) return {p.z, p.y};
      return {p.x, p.y};
    };
    // Taken before the pushes, so it is the index of corner a.
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    for (const Vec3& p : {a, b, c}) mesh.vertices.push_back({p, normal, uv(p)});
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2});
  }
  mesh.UpdateBounds();
  return mesh;
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  t.Field("mesh", &MeshRenderer::mesh,
          "\"cube\", \"sphere\", \"cylinder\", \"capsule\", \"plane\", \"quad\", or a mesh file (meshes/NAME.obj)");
  t.Field(
      "shape", &MeshRenderer::shape,
      "a custom piece's triangles {\"vertices\": [[x,y,z], ...], \"triangles\": [a,b,c, ...]}; drawn instead of mesh");
  t.Field("material", &MeshRenderer::material,
          "material asset to start from (materials/NAME.json); when set, color/texture/transparent are not used");
  t.Field("color", &MeshRenderer::color, "base colour [r,g,b,a] (\"_Color\")");
  t.Field("texture", &MeshRenderer::texture, "picture multiplied with the colour (textures/NAME.png)");
  t.Field("emissionColor", &MeshRenderer::emissionColor, "light of its own [r,g,b,a] (\"_EmissionColor\")");
  t.Field("transparent", &MeshRenderer::transparent, "blend by the colour's alpha; drawn after opaque things");
  t.Field("castShadows", &MeshRenderer::castShadows, "casts a shadow from the directional light");
  t.Field("receiveShadows", &MeshRenderer::receiveShadows, "shows the shadows cast on it");
}

// The fields are read once. After that, a write to `color` or `material` no longer reaches the
// instance; changes go through GetMaterial() or SetColor.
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
    if (shape.Empty()) {
      mesh_ = LoadMesh(mesh);
    } else {
      MeshData built = BuildShapeMesh(shape);
      built.name = Object().Name() + " (shape)";
      if (built.indices.empty()) {
        log::Warning("MeshRenderer on \"" + Object().Name() +
                     "\": every triangle of its shape has no area; nothing is drawn for it");
        mesh_ = nullptr;
      } else {
        mesh_ = std::make_shared<const MeshData>(std::move(built));
      }
    }
    // Set for a null result too, so a name that failed or a shape without area is not tried, and
    // warned about, again at each call.
    meshResolved_ = true;
  }
  return mesh_.get();
}

// The shape has to go, or Mesh() would still prefer it to the name. Nothing is loaded here: the
// next Mesh() call does that, and mesh_ holds the old mesh until then.
void MeshRenderer::SetMesh(std::string_view name) {
  mesh = std::string(name);
  shape = {};
  meshResolved_ = false;
  modelChange_ = 0;  // bounds depend on the mesh
}

// The reference is to placement_, which a later call may overwrite. Without a mesh the last answer
// comes back unchanged.
const MeshRenderer::Placement& MeshRenderer::CurrentPlacement() {
  const MeshData* drawn = Mesh();
  const Transform& transform = GetTransform();
  if (!drawn || (modelChange_ == transform.ChangeCount() && modelMesh_ == drawn)) return placement_;
  const render_detail::Mat4 model = WorldMatrix(transform);
  std::copy(std::begin(model.m), std::end(model.m), placement_.model);
  placement_.boundsCentre = model.TransformPoint((drawn->boundsMin + drawn->boundsMax) * 0.5f);
  // The lengths of the first three columns are the scales along the mesh's own axes. Scales of 1,
  // 3 and 2 give 3; a smaller one would leave the sphere too small along the stretched axis.
  const float scale =
      std::max({Vec3{model.m[0], model.m[1], model.m[2]}.Length(), Vec3{model.m[4], model.m[5], model.m[6]}.Length(),
                Vec3{model.m[8], model.m[9], model.m[10]}.Length()});
  // Half the box's diagonal: a cube of side 1 gives about 0.87, or 2.6 at scale 3.
  placement_.boundsRadius = ((drawn->boundsMax - drawn->boundsMin) * 0.5f).Length() * scale;
  modelChange_ = transform.ChangeCount();
  modelMesh_ = drawn;
  return placement_;
}

// Resolves material and mesh ahead of the first draw, so the fields they come from must be set by
// now.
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

// Covers a renderer destroyed while still in the list, which holds plain pointers and would keep a
// dangling one. After OnDisabled the flag is false and nothing is removed twice.
void MeshRenderer::OnDestroy() {
  if (registered_) render_detail::MeshRenderers().Remove(this);
  registered_ = false;
}

TILTBALL_COMPONENT(MeshRenderer);

}  // namespace tb
