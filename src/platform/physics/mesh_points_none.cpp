// MeshCollider's `mesh` names when the program is built without the renderer's mesh library:
// only vertex and index lists given in the scene work.
#include "platform/physics/shape_builder.h"

namespace tb::physics_detail {

bool LoadMeshPoints(std::string_view, std::vector<Vec3>&, std::vector<int>&) { return false; }

}  // namespace tb::physics_detail
