// SPDX-License-Identifier: MIT
#include "diagnostics/master_cube.h"

namespace tb {

// Publishes the cube's mesh name, its six face mappings and the shared texture values by name, and
// does nothing else: the component overrides no lifecycle callback, so it never changes these
// values itself.
void MasterCube::Describe(TypeBuilder<MasterCube>& t) {
  t.Field("mesh", &MasterCube::mesh, "the cube's mesh (a mesh name)");
  // Each face is a std::optional that starts empty, so a face never set can be told apart from one
  // holding default values.
  t.Field("front", &MasterCube::front, "mapping of the front face");
  t.Field("back", &MasterCube::back, "mapping of the back face");
  t.Field("right", &MasterCube::right, "mapping of the right face");
  t.Field("left", &MasterCube::left, "mapping of the left face");
  t.Field("top", &MasterCube::top, "mapping of the top face");
  t.Field("bottom", &MasterCube::bottom, "mapping of the bottom face");
  t.Field("offset", &MasterCube::offset, "texture offset for every face");
  t.Field("scale", &MasterCube::scale, "texture scale for every face");
  t.Field("rotation", &MasterCube::rotation, "texture rotation for every face, degrees");
  t.Field("oldScale", &MasterCube::oldScale, "internal: the object's scale at the last build; not for editing");
}

TILTBALL_COMPONENT(MasterCube);

}  // namespace tb
