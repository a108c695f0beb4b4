// SPDX-License-Identifier: MIT
#include "platform/render/material.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/core/assets.h"
#include "platform/core/json_depth.h"
#include "platform/core/log.h"

namespace tb {
namespace {

// Turns resource names into shared textures and materials, and gives access to a material's
// colours by property name. A name is looked up in the cache for its type first; on a miss it is
// resolved under the asset roots, loaded, and the result stored, null included. A material file
// gets its texture through LoadTexture and so shares that cache, while sky faces are built
// directly and belong to their sky alone. Loading a picture reads just its size. The caches take
// no lock, so loading and clearing must not overlap on different threads.
template <class T>
using Cache = std::map<std::string, std::shared_ptr<T>, std::less<>>;

Cache<Texture>& Textures() {
  static Cache<Texture> cache;
  return cache;
}
Cache<Material>& Materials() {
  static Cache<Material> cache;
  return cache;
}

// A dot counts only after the last slash: "v1.2/stone" has no extension, "v1.2/stone.jpg" has one.
bool HasExtension(std::string_view name) {
  const size_t slash = name.rfind('/');
  const size_t dot = name.rfind('.');
  return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}

// The order matches CubeFace and the indices of Material::skyFaces. The first entry also serves as
// the probe that tells a sky folder from any other name.
constexpr const char* kFaceFiles[6] = {"px.png", "nx.png", "py.png", "ny.png", "pz.png", "nz.png"};

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Leaves out untouched on failure, so a caller's default survives. Alpha stays 1 when three
// numbers are given: [1, 0.5, 0] becomes (1, 0.5, 0, 1). Values are not clamped.
bool ReadColor(const nlohmann::json& value, Color& out) {
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return false;
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return false;
    c[i] = value[i].get<float>();
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

// A picture file known by its header only: decoded when first drawn (Texture::Pixels).
std::shared_ptr<Texture> PictureFromFile(const std::filesystem::path& path, std::string* error) {
  auto texture = std::make_shared<Texture>();
  if (!ReadTextureInfo(path.string(), texture->width, texture->height, error)) return nullptr;
  // Texture::Pixels later decodes this path and compares the result with the size stored here,
  // dropping the picture if they differ.
  texture->file = path.string();
  return texture;
}

// A sky from six faces; null (after a warning naming the face) when one is missing.
std::shared_ptr<Material> LoadSkyFaces(std::string_view name, const std::array<std::string, 6>& files, Color tint) {
  auto material = std::make_shared<Material>();
  material->name = std::string(name);
  material->color = tint;
  for (size_t i = 0; i < 6; ++i) {
    const auto path = assets::Resolve(files[i]);
    std::string error;
    // With an empty path no header is read and error stays empty, which is why the warning below
    // chooses its wording by path.
    auto face = path.empty() ? nullptr : PictureFromFile(path, &error);
    if (!face) {
      log::Warning("sky " + Quoted(name) + ": face " + files[i] + (path.empty() ? " not found" : ": " + error) +
                   "; the sky is left out");
      return nullptr;
    }
    face->name = files[i];
    material->skyFaces[i] = std::move(face);
  }
  // A cube map takes six squares of one size; any other set draws as a black sky.
  const Texture& first = *material->skyFaces[0];
  // Starts at 0 so that the first face is tested for squareness too: 512 x 256 fails there. A
  // later 256 x 256 face beside a 512 x 512 first one fails on width. Square faces of equal width
  // need no separate height check.
  for (size_t i = 0; i < 6; ++i) {
    const Texture& face = *material->skyFaces[i];
    if (face.width == face.height && face.width == first.width) continue;
    const auto size = [](const Texture& t) { return std::to_string(t.width) + " x " + std::to_string(t.height); };
    log::Warning("sky " + Quoted(name) + ": face " + files[i] + " is " + size(face) + " pixels and face " + files[0] +
                 " " + size(first) + "; the six faces must be squares of one size; the sky is left out");
    return nullptr;
  }
  return material;
}

// A "faces" key makes the file a sky, and then only "faces" and "tint" are read. Without it each
// key must be a known one of the right type, and the first that is not rejects the whole material.
std::shared_ptr<Material> LoadMaterialFile(std::string_view name, const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // Logs and returns a null that converts to the function's return type, so each check can fail in
  // one statement.
  auto bad = [&](const std::string& what) {
    log::Warning("material file " + path.string() + ": " + what + "; the material is left out");
    return nullptr;
  };
  if (std::string problem = json_depth::DepthProblem(text.str()); !problem.empty()) return bad(problem);
  // With exceptions off, malformed text gives a discarded value instead of a throw, which the next
  // line tests.
  const auto json = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object()) return bad("not a JSON object");

  auto material = std::make_shared<Material>();
  material->name = std::string(name);
  if (json.contains("faces")) {
    const auto& faces = json["faces"];
    if (!faces.is_array() || faces.size() != 6) return bad("\"faces\" must list six pictures (+X -X +Y -Y +Z -Z)");
    std::array<std::string, 6> files;
    const auto folder = path.parent_path();
    for (size_t i = 0; i < 6; ++i) {
      if (!faces[i].is_string()) return bad("\"faces\" must list six pictures (+X -X +Y -Y +Z -Z)");
      const std::string face = faces[i].get<std::string>();
      // Relative to the file first, then to the asset roots.
      files[i] = std::filesystem::exists(folder / face) ? (folder / face).string() : face;
    }
    Color tint = Color::White();
    if (json.contains("tint") && !ReadColor(json["tint"], tint)) return bad("\"tint\" must be [r,g,b] or [r,g,b,a]");
    return LoadSkyFaces(name, files, tint);
  }
  for (const auto& [key, value] : json.items()) {
    if (key == "color" || key == "emissionColor") {
      Color c;
      if (!ReadColor(value, c)) return bad(Quoted(key) + " must be [r,g,b] or [r,g,b,a]");
      (key == "color" ? material->color : material->emissionColor) = c;
    } else if (key == "texture") {
      if (!value.is_string()) return bad("\"texture\" must be a picture name");
      // A texture that cannot be loaded does not reject the material: LoadTexture warns and the
      // null leaves a plain colour.
      material->texture = LoadTexture(value.get<std::string>());
    } else if (key == "transparent") {
      if (!value.is_boolean()) return bad("\"transparent\" must be true or false");
      material->transparent = value.get<bool>();
    } else {
      return bad("unknown key " + Quoted(key) + " (known: color, emissionColor, texture, transparent, faces, tint)");
    }
  }
  return material;
}

// The first place that matches decides, even if loading from it then fails. "Skybox1" is tried as
// materials/Skybox1.json, skies/Skybox1/px.png, Skybox1/px.png and last skies/Skybox1.json. A name
// ending in ".json" is tried as a path of its own before these.
std::shared_ptr<Material> FindAndLoad(std::string_view name) {
  const std::string n(name);
  if (name.ends_with(".json")) {
    if (auto path = assets::Resolve(n); !path.empty()) return LoadMaterialFile(name, path);
  }
  if (auto path = assets::Resolve("materials/" + n + ".json"); !path.empty()) return LoadMaterialFile(name, path);
  // A sky folder: "Skybox1" (under skies/) or "skies/Skybox1".
  for (const std::string& folder : {"skies/" + n, n}) {
    // Only the first face is probed; if another is missing, LoadSkyFaces names it in its warning.
    if (!assets::Resolve(folder + "/" + kFaceFiles[0]).empty()) {
      std::array<std::string, 6> files;
      for (size_t i = 0; i < 6; ++i) files[i] = folder + "/" + kFaceFiles[i];
      return LoadSkyFaces(name, files, Color::White());
    }
  }
  if (auto path = assets::Resolve("skies/" + n + ".json"); !path.empty()) return LoadMaterialFile(name, path);
  log::Warning("material " + Quoted(name) + " not found (looked for materials/" + n + ".json and skies/" + n +
               "/px.png under the asset folders)");
  return nullptr;
}

}  // namespace

// Keep the order of places in step with FindAndLoad. The paths are the same resolved strings that
// PictureFromFile stores in Texture::file. A missing face is skipped, so the list can hold fewer
// than six.
std::vector<std::string> SkyFaceFiles(std::string_view name) {
  const std::string n(name);
  // The same search as LoadMaterial's, up to the first kind that is not a folder of faces.
  if (name.ends_with(".json") || !assets::Resolve("materials/" + n + ".json").empty()) return {};
  for (const std::string& folder : {"skies/" + n, n}) {
    if (assets::Resolve(folder + "/" + kFaceFiles[0]).empty()) continue;
    std::vector<std::string> files;
    for (const char* face : kFaceFiles) {
      if (auto path = assets::Resolve(folder + "/" + face); !path.empty()) files.push_back(path.string());
    }
    return files;
  }
  return {};
}

// The cache key is the name as asked for, not the file it leads to: "stone" and
// "textures/stone.png" read the same file but give two separate textures.
std::shared_ptr<Texture> LoadTexture(std::string_view name) {
  auto& cache = Textures();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  const std::string file = HasExtension(name) ? std::string(name) : "textures/" + std::string(name) + ".png";
  std::shared_ptr<Texture> texture;
  if (const auto path = assets::Resolve(file); path.empty()) {
    log::Warning("picture " + Quoted(name) + " not found (no " + file + " under the asset folders); drawn without it");
  } else {
    std::string error;
    texture = PictureFromFile(path, &error);
    if (!texture) {
      log::Warning("picture " + path.string() + ": " + error + "; drawn without it");
    } else {
      texture->name = std::string(name);
    }
  }
  cache.emplace(std::string(name), texture);  // a failure is remembered, so it warns once
  return texture;
}

std::shared_ptr<Material> LoadMaterial(std::string_view name) {
  auto& cache = Materials();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  auto material = FindAndLoad(name);
  // A null is stored as well, so a failed name stays null without a new search until
  // ClearMaterialCache runs.
  cache.emplace(std::string(name), material);
  return material;
}

// Drops only the caches' own references: objects held elsewhere live on, and the next load of the
// same name makes a new, separate object. Both maps are emptied because a cached material would
// keep its old texture.
void ClearMaterialCache() {
  Textures().clear();
  Materials().clear();
}

void Material::SetColor(std::string_view property, Color value) {
  if (property == kColor) {
    color = value;
  } else if (property == kEmissionColor) {
    emissionColor = value;
  } else {
    // One set serves all materials, so a wrong property name warns once per process, naming just
    // the first material that used it.
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(std::string(property)).second) {
      log::Warning("material " + Quoted(name) + " has no colour property " + Quoted(property) +
                   " (use \"_Color\" or \"_EmissionColor\")");
    }
    return;
  }
  // Counts every accepted call, even one that sets the same colour. Code that writes the public
  // fields directly has to call MarkChanged itself.
  ++version_;
}

Color Material::GetColor(std::string_view property) const {
  if (property == kColor) return color;
  if (property == kEmissionColor) return emissionColor;
  return Color::White();
}

bool Material::HasProperty(std::string_view property) const { return property == kColor || property == kEmissionColor; }

}  // namespace tb
