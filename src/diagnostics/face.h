// SPDX-License-Identifier: MIT
// Face: the texture mapping of one face of a MasterCube, stored with the scene data:
//   {"side": "Top", "offset": [0, 0], "scale": [1, 1], "rotation": 0,
//    "uvs": [{"index": 0, "position": [0, 0]}]}
// "side" is required; the other keys default as the constructor sets them.
#pragma once

#include <optional>
#include <vector>

#include "common/vec.h"
#include "diagnostics/face_side.h"
#include "diagnostics/uv.h"
#include "platform/core/reflection.h"

namespace tb {

struct Face {
  FaceSide side;
  Vec2 offset{0.0f, 0.0f};  // texture units
  Vec2 scale{1.0f, 1.0f};
  float rotation = 0.0f;  // degrees
  std::vector<UV> uvs;

  explicit Face(FaceSide faceSide) : side(faceSide) {}
};

// A face slot of a MasterCube: empty until the scene data gives the face.
template <>
struct FieldCodec<std::optional<Face>> {
  static constexpr FieldKind kKind = FieldKind::List;  // a record of its own keys
  static std::string Check(const Json& v, const ReferenceChecker& refs);
  static void Read(std::optional<Face>& out, const Json& v, const ReferenceResolver& refs);
  static void Write(Json& out, const std::optional<Face>& v);
};

}  // namespace tb
