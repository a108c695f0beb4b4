// MeshCollider's `mesh` names: the same meshes the renderer draws (built-in shapes, mesh files).
#include "platform/physics/shape_builder.h"
#include "platform/render/mesh.h"

namespace tb::physics_detail {

bool LoadMeshPoints(std::string_view name, std::vector<Vec3>& vertices, std::vector<int>& indices) {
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
