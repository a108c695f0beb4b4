// SPDX-License-Identifier: MIT
// MasterCube: per-face texture mapping data for a cube mesh, kept with the scene for the tools
// that build textured cubes. Nothing in the game reads it; it only holds the records.
//   {"type": "MasterCube", "mesh": "cube", "front": {"side": "Front"}, "offset": [0, 0],
//    "scale": [1, 1], "rotation": 0}
#pragma once

#include <optional>
#include <string>

#include "common/vec.h"
#include "diagnostics/face.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class MasterCube : public Component {
 public:
  // ---- designer fields ----
  std::string mesh;           // mesh name (see the renderer's mesh.h); none by default
  std::optional<Face> front;  // the six faces, from the scene data
  std::optional<Face> back;
  std::optional<Face> right;
  std::optional<Face> left;
  std::optional<Face> top;
  std::optional<Face> bottom;
  Vec2 offset{0.0f, 0.0f};  // texture units, for every face
  Vec2 scale{1.0f, 1.0f};
  float rotation = 0.0f;            // degrees
  Vec3 oldScale{0.0f, 0.0f, 0.0f};  // the object's scale when the mapping was last built; kept, not edited

  static void Describe(TypeBuilder<MasterCube>& t);
};

}  // namespace tb
