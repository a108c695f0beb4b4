// SPDX-License-Identifier: MIT
// FaceSide: which face of a cube a Face record maps. Scene files name it ("Front") or give its
// number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/reflection.h"

namespace tb {

enum class FaceSide : int32_t { Front = 0, Back = 1, Left = 2, Right = 3, Top = 4, Bottom = 5 };

const char* FaceSideName(FaceSide side);
// "Front".."Bottom", exact.
std::optional<FaceSide> ParseFaceSide(std::string_view name);

template <>
struct FieldCodec<FaceSide> {
  static constexpr FieldKind kKind = FieldKind::String;
  static std::string Check(const Json& v, const ReferenceChecker&);
  static void Read(FaceSide& out, const Json& v, const ReferenceResolver&);
  static void Write(Json& out, const FaceSide& v);
};

}  // namespace tb
