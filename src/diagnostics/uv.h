// SPDX-License-Identifier: MIT
// UV: one texture coordinate of a cube face's mapping, stored with the scene data:
//   {"index": 2, "position": [0.5, 1]}
#pragma once

#include <cstdint>
#include <span>

#include "common/vec.h"
#include "platform/core/reflection.h"

namespace tb {

struct UV {
  int32_t index = 0;
  Vec2 position{};

  UV() = default;
  // Takes the point at `index` of `positions`; throws std::out_of_range (and creates nothing)
  // when there is none.
  UV(int32_t index, std::span<const Vec2> positions);
};

template <>
struct FieldCodec<UV> {
  static constexpr FieldKind kKind = FieldKind::List;  // a record: [index and position]
  static std::string Check(const Json& v, const ReferenceChecker&);
  static void Read(UV& out, const Json& v, const ReferenceResolver&);
  static void Write(Json& out, const UV& v);
};

}  // namespace tb
