// SPDX-License-Identifier: MIT
// Textures and materials: what a surface looks like.
//
// A material has a base colour ("_Color"), an optional texture multiplied with it, an emission
// colour ("_EmissionColor") added after lighting, and a transparency flag. A sky material holds
// the six faces of a cube map instead.
//
// Material assets are shared: LoadMaterial returns the same object for the same name. Each
// MeshRenderer draws with its own copy (MeshRenderer::GetMaterial), so changing one renderer's
// material never changes another built from the same asset.
//
// Where material assets come from, by resource name NAME:
//   materials/NAME.json   {"color":[r,g,b,a], "emissionColor":[r,g,b,a], "texture":"stone",
//                          "transparent":false}
//   skies/NAME/{px,nx,py,ny,pz,nz}.png   a sky (faces +X, -X, +Y, -Y, +Z, -Z)
//   skies/NAME.json       {"faces":["a.png", ...six...], "tint":[r,g,b,a]}
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/color.h"
#include "platform/core/reflection.h"

namespace tb {

// A picture, RGBA8, rows top to bottom. The renderer uploads it once per `version`.
// A picture read from a file (`file` set) knows its size from the file's header and is decoded
// only when something needs its pixels (the renderer's upload, Pixels()); once uploaded the
// renderer frees the decoded copy again, since the file can always be decoded anew.
struct Texture {
  std::string name;
  int width = 0;              // pixels
  int height = 0;             // pixels
  std::vector<uint8_t> rgba;  // empty while a picture from `file` is not decoded
  uint64_t version = 1;       // bump after changing the pixels
  std::string file;           // where the pixels come from; empty: made in code, always in memory

  // The pixels, decoding `file` first when they are not in memory. A file that turns out not to
  // decode logs one warning and leaves the picture empty (0 x 0), drawn without it.
  const std::vector<uint8_t>& Pixels();
  // Frees the decoded copy of a picture read from a file; nothing for one made in code.
  void ReleasePixels();
};

// Decodes the pictures not yet in memory on up to three threads, this one included (one after
// another where there are no threads). A picture that does not decode is left as it was: its Pixels()
// then warns as usual.
void DecodeSideBySide(std::span<Texture* const> pictures);

// Pictures decoded so far in this process (textures and sky faces).
uint64_t TextureDecodeCount();
// The size of a picture file from its header, without decoding it; false (and `error` set) when
// it is not a picture stb_image can read.
bool ReadTextureInfo(const std::string& path, int& width, int& height, std::string* error = nullptr);

// Loads "textures/NAME.png" (or NAME itself when it has an extension) from the asset roots.
// Shared per name. A missing or unreadable picture logs one warning and gives null.
std::shared_ptr<Texture> LoadTexture(std::string_view name);
// Loading reads only the picture's header: the pixels are decoded when first needed.
// Decodes a PNG/JPEG/TGA/BMP file now; null (and `error` set) on failure. No caching, no warning.
std::shared_ptr<Texture> ReadTextureFile(const std::string& path, std::string* error = nullptr);

template <>
struct AssetTraits<Texture> {
  static constexpr const char* kKind = "texture";
  static std::shared_ptr<Texture> Load(std::string_view name) { return LoadTexture(name); }
  static const std::string& NameOf(const Texture& texture) { return texture.name; }
};

// Cube faces in this order: +X, -X, +Y, -Y, +Z, -Z.
enum class CubeFace { PosX, NegX, PosY, NegY, PosZ, NegZ };

class Material {
 public:
  // Property names that SetColor / GetColor understand.
  static constexpr std::string_view kColor = "_Color";
  static constexpr std::string_view kEmissionColor = "_EmissionColor";

  std::string name;                      // resource name, or "" for one built in code
  Color color = Color::White();          // base colour, multiplied with the texture
  Color emissionColor = Color::Black();  // added after lighting (alpha ignored)
  std::shared_ptr<Texture> texture;      // null: plain colour
  bool transparent = false;              // blended with color.a * texture alpha, drawn after opaque

  // A sky material: the six faces of a cube map, and a tint multiplied with them.
  std::array<std::shared_ptr<Texture>, 6> skyFaces;
  bool IsSky() const { return skyFaces[0] != nullptr; }

  // "_Color" or "_EmissionColor". Unknown names log a warning once and change nothing.
  void SetColor(std::string_view property, Color value);
  // The colour of a property; white for an unknown one.
  Color GetColor(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

  // Increases with every change made through SetColor (the renderer's batches compare it).
  uint64_t Version() const { return version_; }
  void MarkChanged() { ++version_; }

 private:
  uint64_t version_ = 1;
};

// The material asset of that resource name, shared per name (see the file comment for where it is
// looked up). A missing resource logs one warning and gives null.
std::shared_ptr<Material> LoadMaterial(std::string_view name);
// The picture files of a sky kept as a folder of six faces (skies/NAME/px.png ...), as LoadMaterial
// would find them, without loading or warning; empty for any other material. For decoding ahead.
std::vector<std::string> SkyFaceFiles(std::string_view name);
// Forgets every cached texture and material (tests that rewrite asset files).
void ClearMaterialCache();

template <>
struct AssetTraits<Material> {
  static constexpr const char* kKind = "material";
  static std::shared_ptr<Material> Load(std::string_view name) { return LoadMaterial(name); }
  static const std::string& NameOf(const Material& material) { return material.name; }
};

}  // namespace tb
