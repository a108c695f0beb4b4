// SPDX-License-Identifier: MIT
#include "diagnostics/uv.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace tb {

// Builds a UV from a list of points and converts it to and from its JSON record. Check reports the
// first problem as text, or an empty string for a valid record; Read expects a value of that
// shape, and Write produces one that has both keys.
UV::UV(int32_t uvIndex, std::span<const Vec2> positions) : index(uvIndex) {
  if (uvIndex < 0 || static_cast<size_t>(uvIndex) >= positions.size()) {
    throw std::out_of_range("UV index " + std::to_string(uvIndex) + " is outside the " +
                            std::to_string(positions.size()) + " positions given");
  }
  position = positions[static_cast<size_t>(uvIndex)];
}

std::string FieldCodec<UV>::Check(const Json& v, const ReferenceChecker&) {
  if (!v.is_object()) return "expected {\"index\": whole number, \"position\": [u, v]}";
  for (const auto& [key, value] : v.items()) {
    // Neither key is required: the loop tests only the keys that are present, so {} passes and
    // Read fills in the defaults.
    if (key == "index") {
      if (auto error = field_codec::CheckInt(value); !error.empty()) return "index: " + error;
    } else if (key == "position") {
      if (auto error = field_codec::CheckVec2(value); !error.empty()) return "position: " + error;
    } else {
      // Unknown keys are refused, so a misspelt "positon" is reported and not silently read as the
      // default.
      return "unknown key \"" + key + "\" (a UV has index and position)";
    }
  }
  return {};
}

void FieldCodec<UV>::Read(UV& out, const Json& v, const ReferenceResolver&) {
  // Resetting first means that a missing key gives the default, not whatever `out` held before.
  out = UV();
  if (const auto it = v.find("index"); it != v.end()) out.index = field_codec::ReadInt(*it);
  if (const auto it = v.find("position"); it != v.end()) out.position = field_codec::ReadVec2(*it);
}

void FieldCodec<UV>::Write(Json& out, const UV& v) {
  // Starting from an empty object drops any earlier content of `out`.
  out = Json::object();
  field_codec::WriteInt(out["index"], v.index);
  field_codec::WriteVec2(out["position"], v.position);
}

}  // namespace tb
