// SPDX-License-Identifier: MIT
// MeshRenderer: draws a mesh at its object's transform with its own material instance.
//
// Scene data:
//   {"type":"MeshRenderer","mesh":"cube","color":[1,0,0,1],"emissionColor":[0,0,0,1]}
//   {"type":"MeshRenderer","mesh":"meshes/bridge.obj","material":"Wood","castShadows":false}
//   {"type":"MeshRenderer","shape":{"vertices":[[0,0,0],[0,0,1],[1,0,0]],"triangles":[0,1,2]}}
// A `shape` written in the scene (a custom stage piece) is drawn instead of `mesh`.
// When `material` names an asset, the renderer starts from a copy of it and the colour, texture
// and transparency fields are not used; otherwise they make up the starting material.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/color.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace tb {

// The triangles of a custom piece, in the object's own space. Cross(b - a, c - a) of each
// triangle (a, b, c) points to the side that shows; faces are lit flat, and textures are laid
// on them one repeat per metre. The scene loader checks that every corner names a vertex.
struct MeshShape {
  std::vector<Vec3> vertices;  // metres
  std::vector<int> triangles;  // three vertex numbers per triangle
  bool Empty() const { return vertices.empty(); }
};
// The drawable mesh of a shape (one vertex per triangle corner, flat normals).
MeshData BuildShapeMesh(const MeshShape& shape);

template <>
struct FieldCodec<MeshShape> {
  static constexpr FieldKind kKind = FieldKind::Object;
  static std::string Check(const Json& v, const ReferenceChecker& refs);
  static void Read(MeshShape& out, const Json& v, const ReferenceResolver& refs);
  static void Write(Json& out, const MeshShape& v);
};

class MeshRenderer : public Component {
 public:
  // ---- designer fields ----
  std::string mesh = "cube";             // built-in shape or mesh file (see mesh.h)
  MeshShape shape;                       // triangles written in the scene; drawn instead of `mesh`
  std::shared_ptr<Material> material;    // optional shared material asset to start from
  Color color = Color::White();          // base colour ("_Color")
  std::shared_ptr<Texture> texture;      // optional picture multiplied with the colour
  Color emissionColor = Color::Black();  // light of its own ("_EmissionColor")
  bool transparent = false;              // blend by alpha, drawn after opaque things
  bool castShadows = true;
  bool receiveShadows = true;

  static void Describe(TypeBuilder<MeshRenderer>& t);

  // This renderer's own material: changing it changes this renderer only.
  Material& GetMaterial();
  // Shorthand for GetMaterial().SetColor / GetColor ("_Color", "_EmissionColor").
  void SetColor(std::string_view property, Color value) { GetMaterial().SetColor(property, value); }
  Color GetColor(std::string_view property) { return GetMaterial().GetColor(property); }

  // The mesh drawn (null when the name did not resolve).
  const MeshData* Mesh();
  // Switches to another mesh at run time (a shape written in the scene is dropped).
  void SetMesh(std::string_view name);
  // The mesh drawn as the shared handle the frame's draw list points at (null when unresolved).
  const std::shared_ptr<const MeshData>& MeshHandle() {
    Mesh();
    return mesh_;
  }

  // Where the mesh stands in the world: its world matrix (column-major) and bounding sphere.
  struct Placement {
    float model[16] = {};
    Vec3 boundsCentre;          // world space
    float boundsRadius = 0.0f;  // metres
  };
  // Worked out again only when the transform (or a parent) or the mesh changed since the last
  // call; call it only when Mesh() is not null.
  const Placement& CurrentPlacement();

  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroy() override;

 private:
  void EnsureMaterial();
  Material instance_;
  // CurrentPlacement's answer, valid while the transform's change count equals modelChange_ and
  // the mesh is modelMesh_.
  Placement placement_;
  uint64_t modelChange_ = 0;
  const MeshData* modelMesh_ = nullptr;
  bool materialBuilt_ = false;
  std::shared_ptr<const MeshData> mesh_;
  bool meshResolved_ = false;
  bool registered_ = false;
};

}  // namespace tb
