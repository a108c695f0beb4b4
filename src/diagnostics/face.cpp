// SPDX-License-Identifier: MIT
#include "diagnostics/face.h"

#include <nlohmann/json.hpp>

namespace tb {

// Validates, reads and writes an optional cube face as JSON, where null means an empty slot. Check
// must pass before Read, which looks up the side without testing for it. Nested values go to the
// codecs of their own types.
std::string FieldCodec<std::optional<Face>>::Check(const Json& v, const ReferenceChecker& refs) {
  if (v.is_null()) return {};
  if (!v.is_object()) return "expected a face: {\"side\", \"offset\", \"scale\", \"rotation\", \"uvs\"}";
  if (!v.contains("side")) return "a face needs its \"side\"";
  // Walking the keys present, not a fixed list, is what catches a misspelled key.
  for (const auto& [key, value] : v.items()) {
    std::string error;
    if (key == "side") {
      error = FieldCodec<FaceSide>::Check(value, refs);
    } else if (key == "offset" || key == "scale") {
      error = field_codec::CheckVec2(value);
    } else if (key == "rotation") {
      error = field_codec::CheckFloat(value);
    } else if (key == "uvs") {
      error = FieldCodec<std::vector<UV>>::Check(value, refs);
    } else {
      return "unknown key \"" + key + "\" (a face has side, offset, scale, rotation and uvs)";
    }
    // The key is put in front of the nested message, so the error tells where in the record it
    // arose.
    if (!error.empty()) return key + ": " + error;
  }
  return {};
}

void FieldCodec<std::optional<Face>>::Read(std::optional<Face>& out, const Json& v, const ReferenceResolver& refs) {
  // Clearing first means a null leaves no face from an earlier read.
  out.reset();
  if (v.is_null()) return;
  // Only a starting value; the required side overwrites it before the Face is built.
  FaceSide side = FaceSide::Front;
  FieldCodec<FaceSide>::Read(side, v.at("side"), refs);
  Face face(side);
  if (const auto it = v.find("offset"); it != v.end()) face.offset = field_codec::ReadVec2(*it);
  if (const auto it = v.find("scale"); it != v.end()) face.scale = field_codec::ReadVec2(*it);
  if (const auto it = v.find("rotation"); it != v.end()) face.rotation = field_codec::ReadFloat(*it);
  if (const auto it = v.find("uvs"); it != v.end()) FieldCodec<std::vector<UV>>::Read(face.uvs, *it, refs);
  out = std::move(face);
}

// Writes all five keys, defaults included, so reading the result does not depend on the
// constructor's values.
void FieldCodec<std::optional<Face>>::Write(Json& out, const std::optional<Face>& v) {
  if (!v) {
    out = nullptr;
    return;
  }
  out = Json::object();
  FieldCodec<FaceSide>::Write(out["side"], v->side);
  field_codec::WriteVec2(out["offset"], v->offset);
  field_codec::WriteVec2(out["scale"], v->scale);
  field_codec::WriteFloat(out["rotation"], v->rotation);
  FieldCodec<std::vector<UV>>::Write(out["uvs"], v->uvs);
}

}  // namespace tb
