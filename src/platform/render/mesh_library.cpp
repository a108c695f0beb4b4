// SPDX-License-Identifier: MIT
// LoadMesh / RegisterMesh: one shared MeshData per name.
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/render/mesh.h"

namespace tb {
namespace {

// Hands out one shared, read-only mesh per name. LoadMesh looks in the library first and calls
// Build on a miss, which makes a built-in shape or parses an OBJ file; RegisterMesh puts meshes
// made in code into the same map. The map takes no lock, so these calls must not overlap on
// different threads.
std::map<std::string, std::shared_ptr<const MeshData>, std::less<>>& Library() {
  static std::map<std::string, std::shared_ptr<const MeshData>, std::less<>> meshes;
  return meshes;
}

std::shared_ptr<const MeshData> Shared(MeshData mesh) { return std::make_shared<const MeshData>(std::move(mesh)); }

// Built-in names are matched before any file, so "cube" never reaches meshes/cube.obj.
std::shared_ptr<const MeshData> Build(std::string_view name) {
  if (name == "cube") return Shared(MakeCube());
  if (name == "sphere") return Shared(MakeSphere());
  if (name == "cylinder") return Shared(MakeCylinder());
  if (name == "capsule") return Shared(MakeCapsule());
  if (name == "plane") return Shared(MakePlane());
  if (name == "quad") return Shared(MakeQuad());

  const std::string file = name.ends_with(".obj") ? std::string(name) : "meshes/" + std::string(name) + ".obj";
  const auto path = assets::Resolve(file);
  if (path.empty()) {
    log::Warning("mesh \"" + std::string(name) + "\" not found (not a built-in shape, no " + file +
                 " under the asset folders); nothing is drawn for it");
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  MeshData mesh;
  std::string error;
  // If the file did not open, ParseObj is skipped and error stays empty, which selects the "cannot
  // be read" wording.
  if (!in || !ParseObj(text.str(), mesh, &error)) {
    log::Warning("mesh file " + path.string() + ": " + (error.empty() ? "cannot be read" : error) +
                 "; nothing is drawn for it");
    return nullptr;
  }
  mesh.name = std::string(name);
  return Shared(std::move(mesh));
}

}  // namespace

std::shared_ptr<const MeshData> LoadMesh(std::string_view name) {
  auto& library = Library();
  if (auto it = library.find(name); it != library.end()) return it->second;
  auto mesh = Build(name);
  // Failures are remembered too, so the warning comes once.
  library.emplace(std::string(name), mesh);
  return mesh;
}

// Since LoadMesh checks the library first, registering "cube" overrides the built-in shape, and
// registering a name that failed earlier replaces its null. Holders of the earlier mesh keep it.
void RegisterMesh(std::string name, MeshData mesh) {
  mesh.name = name;
  // A box with both corners at the origin is taken as not yet computed; any other box is kept as
  // given.
  if (mesh.boundsMin == Vec3{} && mesh.boundsMax == Vec3{}) mesh.UpdateBounds();
  Library()[std::move(name)] = Shared(std::move(mesh));
}

}  // namespace tb
