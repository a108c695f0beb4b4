// SPDX-License-Identifier: MIT
// Fonts for UI text and the immediate GUI, rasterised with stb_truetype.
//
// Names: "DejaVuSans" (the default, /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf), "VLGothic"
// (Japanese, /usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf), or NAME for
// assets/fonts/NAME.ttf. Each font falls back to the other built-in one per glyph, so Japanese
// log lines show in a Latin font and the reverse. $TILTBALL_FONT and $TILTBALL_FONT_JA override
// the two built-in paths. A font that cannot be read gives one warning and the default.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/reflection.h"

namespace tb {

class FontFace;  // one parsed TrueType file (font_face.h)

class Font {
 public:
  // The default font: DejaVu Sans with VL Gothic behind it. Null only when neither file exists.
  static std::shared_ptr<Font> Default();
  static std::shared_ptr<Font> Load(std::string_view name);
  // The font a text in `chosen` (null: the default) is drawn with in the language shown: in
  // Japanese the default font puts VL Gothic first, so a line's Latin letters match its kana.
  static const Font* ForLanguage(const Font* chosen);

  const std::string& Name() const { return name_; }
  // Faces in fallback order (the font's own first).
  const std::vector<std::shared_ptr<FontFace>>& Faces() const { return faces_; }

  Font(std::string name, std::vector<std::shared_ptr<FontFace>> faces);

 private:
  std::string name_;
  std::vector<std::shared_ptr<FontFace>> faces_;
};

template <>
struct AssetTraits<Font> {
  static constexpr const char* kKind = "font";
  static std::shared_ptr<Font> Load(std::string_view name) { return Font::Load(name); }
  static const std::string& NameOf(const Font& font) { return font.Name(); }
};

}  // namespace tb
