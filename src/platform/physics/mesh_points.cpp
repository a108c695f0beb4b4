// SPDX-License-Identifier: MIT
// MeshCollider's `mesh` names: the same meshes the renderer draws (built-in shapes, mesh files).
//
// The renderer's mesh library is referenced weakly: programs that leave the renderer out (the
// physics benchmark) still link, and then only vertex and index lists given in the scene work.
#include "platform/core/log.h"
#include "platform/physics/shape_builder.h"
#include "platform/render/mesh.h"

namespace tb {
std::shared_ptr<const MeshData> LoadMesh(std::string_view name) __attribute__((weak));
}

namespace tb::physics_detail {

bool LoadMeshPoints(std::string_view name, std::vector<Vec3>& vertices, std::vector<int>& indices) {
  if (!LoadMesh) {
    log::Warning("mesh names need the renderer's mesh library, which this program was built without");
    return false;
  }
  const std::shared_ptr<const MeshData> mesh = LoadMesh(name);
  if (!mesh) return false;
  vertices.clear();
  indices.clear();
  vertices.reserve(mesh->vertices.size());
  for (const MeshVertex& vertex : mesh->vertices) vertices.push_back(vertex.position);
  indices.assign(mesh->indices.begin(), mesh->indices.end());
  return true;
}

}  // namespace tb::physics_detail
