// Rotations as designer / dump fields: [x, y, z, w] (a unit quaternion) in scene files and dumps;
// a scene file may also give [x, y, z] Euler degrees.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "common/quat.h"
#include "platform/core/reflection.h"

namespace tb {

template <>
struct FieldCodec<Quat> {
  static constexpr FieldKind kKind = FieldKind::List;
  static std::string Check(const Json& v, const ReferenceChecker&) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return "expected a rotation [x, y, z, w] or [x, y, z] degrees";
    for (const auto& item : v) {
      if (!item.is_number()) return "expected a rotation [x, y, z, w] or [x, y, z] degrees";
    }
    return {};
  }
  static void Read(Quat& out, const Json& v, const ReferenceResolver&) {
    if (v.size() == 3) {
      out = Quat::FromEuler(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    } else {
      out = Quat{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()}.Normalized();
    }
  }
  static void Write(Json& out, const Quat& q) { out = Json::array({q.x, q.y, q.z, q.w}); }
};

}  // namespace tb
