// SPDX-License-Identifier: MIT
#include "diagnostics/face_side.h"

#include <array>
#include <nlohmann/json.hpp>

namespace tb {
namespace {
// Converts cube faces between enum, name and number. The order here must match the FaceSide
// values, because an index into this array is cast straight to the enum and back.
constexpr std::array<const char*, 6> kNames{"Front", "Back", "Left", "Right", "Top", "Bottom"};
}  // namespace

const char* FaceSideName(FaceSide side) {
  // The unsigned cast turns a negative value into a huge index, so one bound check covers both
  // ends.
  const auto index = static_cast<size_t>(side);
  return index < kNames.size() ? kNames[index] : "?";
}

std::optional<FaceSide> ParseFaceSide(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (name == kNames[i]) return static_cast<FaceSide>(i);
  }
  return std::nullopt;
}

std::string FieldCodec<FaceSide>::Check(const Json& v, const ReferenceChecker&) {
  if (v.is_string() && ParseFaceSide(v.get<std::string>())) return {};
  if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() < static_cast<int64_t>(kNames.size())) {
    return {};
  }
  return "expected a face side: Front, Back, Left, Right, Top, Bottom (or 0..5)";
}

void FieldCodec<FaceSide>::Read(FaceSide& out, const Json& v, const ReferenceResolver&) {
  // Relies on Check: an unknown name would dereference an empty optional.
  out = v.is_string() ? *ParseFaceSide(v.get<std::string>()) : static_cast<FaceSide>(v.get<int>());
}

// Writes the name even if a number was read: 4 comes back as "Top".
void FieldCodec<FaceSide>::Write(Json& out, const FaceSide& v) { out = FaceSideName(v); }

}  // namespace tb
