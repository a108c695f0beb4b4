// SPDX-License-Identifier: MIT
#include "platform/ui/font.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/i18n/language.h"
#include "platform/ui/asset_names.h"
#include "platform/ui/font_face.h"
#include "platform/ui/font_file.h"

namespace tb {
namespace {

// Builds each named font as an ordered chain of faces, its own first and the built-in ones as
// fallbacks. Load() maps a name to a chain, CachedFace() opens each path once, and Chain()
// assembles what could be opened. Faces and fonts stay in function-level statics, so raw pointers
// handed out by ForLanguage() remain valid while the program runs.
constexpr const char* kDejaVuPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kVlGothicPath = "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";

std::filesystem::path PathFromEnv(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  // A variable set to an empty string counts as unset.
  return value && *value ? std::filesystem::path(value) : std::filesystem::path(fallback);
}

std::shared_ptr<FontFace> CachedFace(const std::filesystem::path& file) {
  static std::map<std::filesystem::path, std::shared_ptr<FontFace>> faces;
  if (auto it = faces.find(file); it != faces.end()) return it->second;
  auto face = FontFace::Open(file);
  // A null face is stored too, so a file that failed to open is not tried again.
  faces.emplace(file, face);
  return face;
}

std::shared_ptr<FontFace> LatinFace() { return CachedFace(PathFromEnv("TILTBALL_FONT", kDejaVuPath)); }
std::shared_ptr<FontFace> JapaneseFace() { return CachedFace(PathFromEnv("TILTBALL_FONT_JA", kVlGothicPath)); }

std::vector<std::shared_ptr<FontFace>> Chain(std::initializer_list<std::shared_ptr<FontFace>> faces) {
  std::vector<std::shared_ptr<FontFace>> chain;
  for (const auto& face : faces) {
    // Skips faces that failed to open and repeats. If both variables name the same path, the cache
    // returns one pointer and the chain holds it once.
    if (face && std::find(chain.begin(), chain.end(), face) == chain.end()) chain.push_back(face);
  }
  return chain;
}

}  // namespace

std::shared_ptr<FontFace> FontFace::Open(const std::filesystem::path& file) {
  static uint32_t nextId = 1;
  auto bytes = FontFile::Open(file);
  if (!bytes) return nullptr;
  auto face = std::make_shared<FontFace>();
  if (!face->font_.Open(std::move(bytes))) return nullptr;
  face->file_ = file;
  // Ids are used up only by faces that open, and start at 1.
  face->id_ = nextId++;
  return face;
}

Font::Font(std::string name, std::vector<std::shared_ptr<FontFace>> faces)
    : name_(std::move(name)), faces_(std::move(faces)) {}

std::shared_ptr<Font> Font::Default() {
  // The initialiser runs once, so the warning appears at most once and a null result is kept.
  static std::shared_ptr<Font> font = [] {
    auto chain = Chain({LatinFace(), JapaneseFace()});
    if (chain.empty()) {
      log::Warning(std::string("no UI font: neither ") + kDejaVuPath + " nor " + kVlGothicPath +
                   " can be read (install fonts-dejavu-core and fonts-vlgothic); text is not drawn");
      return std::shared_ptr<Font>();
    }
    return std::make_shared<Font>("DejaVuSans", std::move(chain));
  }();
  return font;
}

const Font* Font::ForLanguage(const Font* chosen) {
  static const Font* defaultFont = Default().get();
  // A font other than the default is respected in every language; passing the default explicitly
  // is the same as passing null.
  if (chosen && chosen != defaultFont) return chosen;
  if (i18n::PrefersJapaneseFont()) {
    // Loaded only when Japanese is first preferred. Load() falls back to the default font, so this
    // is null only if that is null as well.
    static const Font* japanese = Load("VLGothic").get();
    if (japanese) return japanese;
  }
  return defaultFont;
}

std::shared_ptr<Font> Font::Load(std::string_view name) {
  static std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts;
  if (auto it = fonts.find(name); it != fonts.end()) return it->second;
  std::shared_ptr<Font> font;
  if (name == "DejaVuSans") {
    font = Default();
  } else if (name == "VLGothic") {
    // The default's two faces in reverse order, so glyphs found in both come from the Japanese
    // one.
    auto chain = Chain({JapaneseFace(), LatinFace()});
    if (!chain.empty()) font = std::make_shared<Font>("VLGothic", std::move(chain));
  } else if (asset_names::IsSafe(name)) {
    const auto file = assets::Resolve("fonts/" + std::string(name) + ".ttf");
    if (auto face = file.empty() ? nullptr : CachedFace(file)) {
      font = std::make_shared<Font>(std::string(name), Chain({face, LatinFace(), JapaneseFace()}));
    }
  }
  if (!font) {
    log::Warning("font \"" + std::string(name) +
                 "\" not found (the fonts are \"DejaVuSans\", \"VLGothic\" or fonts/NAME.ttf in the asset folders); "
                 "using the default font");
    // May still be null when neither built-in face could be opened.
    font = Default();
  }
  // The fallback is stored under the requested name, so each unknown name warns once.
  fonts.emplace(std::string(name), font);
  return font;
}

}  // namespace tb
