// SPDX-License-Identifier: MIT
// Text: a label laid out inside its RectTransform.
// `fontSize` is in canvas units (pixels at the reference resolution); glyphs are rasterised at
// the size they appear on screen. With `wrap` set, lines break at spaces (or between CJK
// characters) to fit the width; without it they run past the edges. '\n' always breaks.
// `text` is the English message id: the label shows its translation (platform/i18n/language.h)
// in the language chosen, and lays out again when the language changes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/color.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/font.h"

namespace tb {

// Where the block of lines sits in the rectangle. Scene files name it: "UpperLeft",
// "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
// "LowerCenter", "LowerRight".
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
const char* TextAlignmentName(TextAlignment alignment);
bool ParseTextAlignment(std::string_view name, TextAlignment& out);
// 0 left / upper, 1 centre / middle, 2 right / lower.
inline int HorizontalPart(TextAlignment a) { return static_cast<int>(a) % 3; }
inline int VerticalPart(TextAlignment a) { return static_cast<int>(a) / 3; }

template <>
struct FieldCodec<TextAlignment> {
  static constexpr FieldKind kKind = FieldKind::String;
  static std::string Check(const Json& v, const ReferenceChecker&);
  static void Read(TextAlignment& out, const Json& v, const ReferenceResolver&);
  static void Write(Json& out, const TextAlignment& v);
};

class Text : public Component {
 public:
  std::string text;
  std::shared_ptr<Font> font;  // null: the default font
  float fontSize = 40.0f;      // canvas units
  Color color{0.2f, 0.2f, 0.2f, 1.0f};
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool wrap = true;            // break lines to fit the width
  float lineSpacing = 1.0f;    // multiple of the font's line height
  bool enabled = true;         // drawn only when set
  bool raycastTarget = false;  // labels let presses through to their button
  bool translate = true;       // shown in the player's language (off: names, data)

  // What the UI system laid out when it last drew the label (not saved with the scene): glyph
  // quads relative to the rectangle's whole-pixel corner, reused while nothing that places or
  // colours them changed.
  struct LaidOut {
    bool valid = false;
    std::string text;
    std::string shown;      // `text` in the language of `language`
    uint64_t language = 0;  // i18n::Generation() when laid out
    const Font* font = nullptr;
    float pixelSize = 0.0f, lineSpacing = 0.0f;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = false;
    Color color;
    float width = 0.0f, height = 0.0f;  // the rectangle in screen pixels
    float fracX = 0.0f, fracY = 0.0f;   // its corner's offset from whole pixels (glyphs snap to them)
    uint64_t atlasGeneration = 0;       // the glyph atlas starting over moves every glyph
    std::vector<ui::DrawQuad> quads;
  };
  LaidOut laidOut;

  static void Describe(TypeBuilder<Text>& t);
};

}  // namespace tb
