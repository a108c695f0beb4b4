// SPDX-License-Identifier: MIT
#include "platform/ui/text.h"

#include <nlohmann/json.hpp>

namespace tb {
namespace {

// Converts text alignments to and from the names used in scene files, and lists the saved fields
// of Text. One table serves writing, parsing and the error message; it is indexed by the enum's
// value, so its order must match TextAlignment's.
constexpr const char* kAlignmentNames[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                           "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};

}  // namespace

const char* TextAlignmentName(TextAlignment alignment) { return kAlignmentNames[static_cast<int>(alignment)]; }

// The match is exact, letter case included; `out` keeps its value when no name fits.
bool ParseTextAlignment(std::string_view name, TextAlignment& out) {
  for (int i = 0; i < 9; ++i) {
    if (name == kAlignmentNames[i]) {
      out = static_cast<TextAlignment>(i);
      return true;
    }
  }
  return false;
}

// An empty result means the value is accepted; otherwise the message lists the nine names.
std::string FieldCodec<TextAlignment>::Check(const Json& v, const ReferenceChecker&) {
  TextAlignment parsed;
  if (v.is_string() && ParseTextAlignment(v.get<std::string>(), parsed)) return {};
  std::string names;
  for (const char* name : kAlignmentNames) names += std::string(names.empty() ? "" : ", ") + name;
  return "expected one of " + names;
}

// Expects a value that passed Check: get<std::string>() throws on anything but a string, and an
// unknown name would leave `out` unchanged.
void FieldCodec<TextAlignment>::Read(TextAlignment& out, const Json& v, const ReferenceResolver&) {
  ParseTextAlignment(v.get<std::string>(), out);
}

void FieldCodec<TextAlignment>::Write(Json& out, const TextAlignment& v) { out = TextAlignmentName(v); }

// `laidOut` is left out because drawing the label rebuilds it.
void Text::Describe(TypeBuilder<Text>& t) {
  t.Field("text", &Text::text, "the label's string (UTF-8)");
  t.Field("font", &Text::font, "\"DejaVuSans\" (default), \"VLGothic\" or fonts/NAME.ttf");
  t.Field("fontSize", &Text::fontSize, "em size in canvas units");
  t.Field("color", &Text::color, "[r, g, b, a]");
  t.Field("alignment", &Text::alignment, "UpperLeft .. LowerRight");
  t.Field("wrap", &Text::wrap, "break lines to fit the width");
  t.Field("lineSpacing", &Text::lineSpacing, "multiple of the font's line height");
  t.Field("enabled", &Text::enabled, "drawn only when set");
  t.Field("raycastTarget", &Text::raycastTarget, "takes presses (off: presses reach the button below)");
  t.Field("translate", &Text::translate, "show the text in the player's language (off for names and data)");
}

TILTBALL_COMPONENT(Text);

}  // namespace tb
