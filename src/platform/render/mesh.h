// SPDX-License-Identifier: MIT
// Triangle meshes: the built-in shapes and meshes from files or code.
//
// Built-in shapes, centred on the object's origin, before its scale:
//   "cube"      1 x 1 x 1
//   "sphere"    diameter 1
//   "cylinder"  diameter 1, height 2 along Y
//   "capsule"   diameter 1, height 2 along Y (hemispherical ends)
//   "plane"     10 x 10 in XZ, facing +Y
//   "quad"      1 x 1 in XY, facing -Z (towards a camera looking along +Z)
// Any other name is a mesh file under the asset roots: "meshes/NAME.obj", or NAME itself when it
// ends in ".obj" (Wavefront OBJ: v, vt, vn and f lines; polygons are fanned into triangles).
// OBJ files come from right-handed modelling tools: X is mirrored and v flipped on import so that
// a model looks in the game as it did in the tool (our world: X right, Y up, Z forward).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/vec.h"

namespace tb {

struct MeshVertex {
  Vec3 position;  // metres, object space
  Vec3 normal;    // unit length
  Vec2 uv;        // texture coordinates, v down
};

struct MeshData {
  std::string name;
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle (a, b, c): Cross(b - a, c - a) points outward
  Vec3 boundsMin;                 // object-space box around every vertex
  Vec3 boundsMax;
  // Recomputes boundsMin / boundsMax from the vertices.
  void UpdateBounds();
};

// A built-in shape or a mesh file, shared per name. Unknown or unreadable names log one warning
// and give null (the renderer then draws nothing for it).
std::shared_ptr<const MeshData> LoadMesh(std::string_view name);
// Makes a mesh built in code (a custom stage piece) available by name to LoadMesh and to
// MeshRenderer's `mesh` field. Replaces an earlier mesh of the same name.
void RegisterMesh(std::string name, MeshData mesh);
// Parses OBJ text; false (and `error` set, naming the line) on malformed input.
bool ParseObj(std::string_view text, MeshData& out, std::string* error);

// The built-in shapes, built fresh (LoadMesh caches them).
MeshData MakeCube();
MeshData MakeSphere(int segments = 24, int rings = 16);
MeshData MakeCylinder(int segments = 24);
MeshData MakeCapsule(int segments = 24, int rings = 8);
MeshData MakePlane();
MeshData MakeQuad();

}  // namespace tb
