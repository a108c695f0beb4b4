// SPDX-License-Identifier: MIT
// Wavefront OBJ import: positions, texture coordinates, normals and polygon faces.
#include <charconv>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "platform/render/mesh.h"

namespace tb {
namespace {

// Turns OBJ text into a MeshData in one pass over its lines. A Cursor splits each line into words,
// ParseFloat and ParseIndex check them, and ParseObj gathers positions, uvs and normals in file
// order, so a face can name only elements that stand above it. Face corners become vertices as
// they are first met, and polygons are cut into triangles. The work happens in a local mesh that
// is moved to the caller at the very end, so a failed import leaves `out` as it was.
struct Cursor {
  std::string_view text;
  size_t pos = 0;
  void SkipSpaces() {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r')) ++pos;
  }
  bool AtEnd() {
    SkipSpaces();
    return pos >= text.size();
  }
  // The word is a view into `text`, not a copy. Once the line is used up it is empty, which
  // ParseFloat rejects and ParseObj takes for a blank line.
  std::string_view Word() {
    SkipSpaces();
    const size_t start = pos;
    while (pos < text.size() && text[pos] != ' ' && text[pos] != '\t' && text[pos] != '\r') ++pos;
    return text.substr(start, pos - start);
  }
};

bool ParseFloat(std::string_view word, float& out) {
  if (word.empty()) return false;
  // strtof accepts exponents and "inf"; the copy gives it a terminated string.
  const std::string copy(word);
  char* end = nullptr;
  out = std::strtof(copy.c_str(), &end);
  // The whole word must be used up, so "1.5x" fails; "nan", "inf" and numbers too large for a
  // float fail the finite test.
  return end == copy.c_str() + copy.size() && std::isfinite(out);
}

// "7", "7/2", "7//3", "7/2/3"; negative numbers count back from the latest element.
bool ParseIndex(std::string_view word, int count, int& out) {
  // An empty part, like the middle of "7//3", is no error: -1 stands for "not given".
  if (word.empty()) {
    out = -1;
    return true;
  }
  int value = 0;
  const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || ptr != word.data() + word.size() || value == 0) return false;
  // OBJ numbers start at 1. With a count of 8, "7" gives 6 and "-1" gives 7, while "9" gives 8 and
  // "-9" gives -1, which the range check refuses.
  out = value > 0 ? value - 1 : count + value;
  return out >= 0 && out < count;
}

}  // namespace

bool ParseObj(std::string_view text, MeshData& out, std::string* error) {
  std::vector<Vec3> positions, normals;
  std::vector<Vec2> uvs;
  MeshData mesh;
  std::unordered_map<std::string, uint32_t> corners;  // "v/vt/vn" -> vertex index
  std::vector<uint32_t> polygon;
  bool anyMissingNormal = false;

  // Returns false so that a caller can write `return fail(...)`; `error` may be null.
  auto fail = [&](size_t line, const std::string& what) {
    if (error) *error = "line " + std::to_string(line) + ": " + what;
    return false;
  };

  size_t lineNumber = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++lineNumber;
    Cursor line{text.substr(start, end - start)};
    // Moved on before the `continue` below, or a blank line would be read for ever. After the last
    // line it is text.size() + 1, which ends the loop.
    start = end + 1;
    const std::string_view keyword = line.Word();
    if (keyword.empty() || keyword[0] == '#') continue;
    // Normals share the X mirroring with positions, or they would no longer fit the mirrored
    // surface. Words after the third number are ignored.
    if (keyword == "v" || keyword == "vn") {
      Vec3 v;
      if (!ParseFloat(line.Word(), v.x) || !ParseFloat(line.Word(), v.y) || !ParseFloat(line.Word(), v.z)) {
        return fail(lineNumber, "expected three numbers after \"" + std::string(keyword) + "\"");
      }
      v.x = -v.x;  // right-handed tool space to our left-handed world
      (keyword == "v" ? positions : normals).push_back(v);
    } else if (keyword == "vt") {
      Vec2 uv;
      if (!ParseFloat(line.Word(), uv.x) || !ParseFloat(line.Word(), uv.y)) {
        return fail(lineNumber, "expected two numbers after \"vt\"");
      }
      uv.y = 1.0f - uv.y;  // OBJ's v goes up, ours down
      uvs.push_back(uv);
    } else if (keyword == "f") {
      polygon.clear();
      while (!line.AtEnd()) {
        const std::string_view corner = line.Word();
        // For "7/2/3" s1 is 1 and s2 is 3; for a plain "7" both are npos and only the position is
        // read.
        const size_t s1 = corner.find('/');
        const size_t s2 = s1 == std::string_view::npos ? std::string_view::npos : corner.find('/', s1 + 1);
        int vi = -1, ti = -1, ni = -1;
        // ParseIndex accepts an empty part, so `vi >= 0` is what turns away a corner without a
        // position, such as "/2/3".
        const bool ok =
            ParseIndex(corner.substr(0, s1), static_cast<int>(positions.size()), vi) && vi >= 0 &&
            (s1 == std::string_view::npos ||
             ParseIndex(corner.substr(s1 + 1, s2 == std::string_view::npos ? std::string_view::npos : s2 - s1 - 1),
                        static_cast<int>(uvs.size()), ti)) &&
            (s2 == std::string_view::npos || ParseIndex(corner.substr(s2 + 1), static_cast<int>(normals.size()), ni));
        if (!ok) return fail(lineNumber, "bad face corner \"" + std::string(corner) + "\"");
        const std::string key(corner);
        auto [it, inserted] = corners.try_emplace(key, static_cast<uint32_t>(mesh.vertices.size()));
        if (inserted) {
          MeshVertex vertex;
          vertex.position = positions[static_cast<size_t>(vi)];
          if (ti >= 0) vertex.uv = uvs[static_cast<size_t>(ti)];
          if (ni >= 0) {
            vertex.normal = normals[static_cast<size_t>(ni)].Normalized();
          } else {
            // Only noted here, since the smoothing below needs the faces of the whole file.
            anyMissingNormal = true;
          }
          mesh.vertices.push_back(vertex);
        }
        polygon.push_back(it->second);
      }
      if (polygon.size() < 3) return fail(lineNumber, "a face needs at least three corners");
      // Fan; the mirrored X turns the tool's counter-clockwise faces around, so swap b and c.
      for (size_t i = 1; i + 1 < polygon.size(); ++i) {
        // Corners 0 1 2 3 give the triangles (0, 2, 1) and (0, 3, 2).
        mesh.indices.insert(mesh.indices.end(), {polygon[0], polygon[i + 1], polygon[i]});
      }
    }
    // Other keywords (o, g, s, usemtl, mtllib) do not change the geometry.
  }
  if (mesh.indices.empty()) return fail(lineNumber, "no faces");

  if (anyMissingNormal) {
    // Smooth normals from the faces for corners that have none.
    std::vector<Vec3> sums(mesh.vertices.size());
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
      const auto a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
      // Left unnormalized on purpose of weight: its length is twice the triangle's area, so large
      // faces count for more in the sums.
      const Vec3 face = Cross(mesh.vertices[b].position - mesh.vertices[a].position,
                              mesh.vertices[c].position - mesh.vertices[a].position);
      sums[a] += face;
      sums[b] += face;
      sums[c] += face;
    }
    for (size_t i = 0; i < sums.size(); ++i) {
      // Normals of non-zero length from the file are kept. A sum covers the faces that share this
      // vertex entry, so corners with different uvs are smoothed apart.
      if (mesh.vertices[i].normal.LengthSquared() == 0.0f) mesh.vertices[i].normal = sums[i].Normalized();
    }
  }
  mesh.UpdateBounds();
  out = std::move(mesh);
  return true;
}

}  // namespace tb
