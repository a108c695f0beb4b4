// SPDX-License-Identifier: MIT
#include "platform/i18n/language.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/i18n/mo_catalog.h"

namespace tb::i18n {
namespace {

// Finds the shown wording for English texts in catalogues kept in one shared state. Look-ups first
// go through Ready(), which compares the wanted language with the loaded one and loads on a
// difference, so a changed choice or locale takes effect without further calls. Labels are tried
// as a whole, then line by line, then with a trailing figure taken out. The finder passed down
// decides whether an English entry may stand in for a missing translation. Pointers and views into
// a catalogue last only until it is replaced.
constexpr std::array<Language, 2> kLanguages{{{"en", "English"}, {"ja", "日本語"}}};
constexpr std::string_view kEnglish = "en";
// The dash, colon and dot let a placeholder time such as "--:--.--" count as a figure.
constexpr std::string_view kFigureChars = "0123456789:.-%/,";

struct State {
  std::string systemLocale = LocaleFromEnvironment();
  std::string choice;   // empty: the system's
  std::string current;  // the language whose catalogue is loaded; empty before the first look-up
  // The first look-up already raises this to 2, because an empty current differs from every
  // language code.
  uint64_t generation = 1;
  std::optional<MoCatalog> shown;    // the current language's catalogue
  std::optional<MoCatalog> english;  // the fallback (and the English wording)
  bool englishLoaded = false;
  std::set<std::string, std::less<>> warned;  // languages whose catalogue failed, warned once each
};

State& S() {
  static State state;
  return state;
}

bool Known(std::string_view code) {
  for (const Language& language : kLanguages) {
    if (language.code == code) return true;
  }
  return false;
}

std::optional<MoCatalog> LoadCatalogue(std::string_view code) {
  const std::string relative = "locale/" + std::string(code) + "/LC_MESSAGES/tiltball.mo";
  const std::filesystem::path file = assets::Resolve(relative);
  std::string error;
  std::optional<MoCatalog> catalogue;
  if (file.empty()) {
    // The ids are English already: without its catalogue English only loses wording fixes.
    if (code == kEnglish) return std::nullopt;
    error = relative + " not found in the asset folders";
  } else {
    catalogue = MoCatalog::Load(file, error);
  }
  // The insert succeeds once per code, so switching back to a broken language stays quiet until
  // Reload() empties the set.
  if (!catalogue && S().warned.insert(std::string(code)).second) {
    log::Warning("language \"" + std::string(code) + "\": " + error + "; its texts show in English");
  }
  return catalogue;
}

std::string_view Wanted() {
  State& s = S();
  return s.choice.empty() ? LanguageOfLocale(s.systemLocale) : std::string_view(s.choice);
}

// Loads what the wanted language needs; bumps the generation when the shown language changes.
State& Ready() {
  State& s = S();
  // A separate flag, since an empty catalogue may also mean that loading failed; without it a
  // missing file would be searched for at every look-up.
  if (!s.englishLoaded) {
    s.english = LoadCatalogue(kEnglish);
    s.englishLoaded = true;
  }
  const std::string_view wanted = Wanted();
  if (s.current != wanted) {
    s.current = std::string(wanted);
    // English leaves this empty because FindShown() reads the English catalogue directly. The
    // current code is set even when loading fails, which prevents a retry on each call.
    s.shown = wanted == kEnglish ? std::nullopt : LoadCatalogue(wanted);
    ++s.generation;
  }
  return s;
}

// Strict look-up in the shown language alone; FindAny() adds the English fallback.
const std::string* FindShown(State& s, std::string_view id) {
  return s.current == kEnglish ? (s.english ? s.english->Find(id) : nullptr) : (s.shown ? s.shown->Find(id) : nullptr);
}

const std::string* FindAny(State& s, std::string_view id) {
  if (const std::string* found = FindShown(s, id)) return found;
  return s.english ? s.english->Find(id) : nullptr;
}

// Whether `text` holds a letter (Latin, Greek, Cyrillic, kana, kanji...): figures, punctuation and
// symbols such as "+", "−" or "100%" need no entry.
bool HasLetter(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    if (c < 0xC0) continue;  // other ASCII, or a continuation byte
    uint32_t codepoint = 0;
    size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    // The mask keeps the lead byte's payload bits. For "é" (C3 A9), extra is 1 and the mask 0x1F,
    // giving 3, then 3 << 6 | 0x29 = 0xE9, a Latin letter.
    codepoint = c & (0x3F >> extra);
    // The bound on i + k keeps a sequence cut off at the end of the text from being read past it.
    for (size_t k = 1; k <= extra && i + k < text.size(); ++k) {
      codepoint = codepoint << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    i += extra;
    // 0xD7 and 0xF7 are the multiplication and division signs, which lie among the Latin letters.
    const bool latin = codepoint >= 0xC0 && codepoint <= 0x24F && codepoint != 0xD7 && codepoint != 0xF7;
    if (latin || (codepoint >= 0x370 && codepoint <= 0x1FFF) || (codepoint >= 0x3040 && codepoint <= 0x9FFF) ||
        (codepoint >= 0xF900 && codepoint <= 0xFAFF) || (codepoint >= 0xFF21 && codepoint <= 0xFF9F)) {
      return true;
    }
  }
  return false;
}

// Splits "STAGE 12" into "STAGE %s" and "12"; false when the last word is not a figure.
bool SplitFigure(std::string_view line, std::string& pattern, std::string_view& figure) {
  const size_t space = line.rfind(' ');
  // A trailing space is refused here because an empty figure would pass the character test below.
  if (space == std::string_view::npos || space + 1 == line.size()) return false;
  figure = line.substr(space + 1);
  if (figure.find_first_not_of(kFigureChars) != std::string_view::npos) return false;
  pattern.assign(line.substr(0, space));
  pattern += " %s";
  return true;
}

// Appends one line as shown; `covered` turns false when a line with a letter has no entry.
void TranslateLine(State& s, std::string_view line, std::string& out, bool& covered,
                   const std::string* (*find)(State&, std::string_view)) {
  // An entry for the exact line wins over the pattern, so a single "STAGE 12" can have its own
  // wording.
  if (const std::string* whole = find(s, line)) {
    out += *whole;
    return;
  }
  std::string pattern;
  std::string_view figure;
  if (SplitFigure(line, pattern, figure)) {
    if (const std::string* found = find(s, pattern)) {
      out += Format(*found, figure);
      return;
    }
  }
  // Only ever cleared here, so one missing line marks the whole text as not covered.
  if (HasLetter(line)) covered = false;
  out += line;
}

std::string Translate(std::string_view text, bool& covered, const std::string* (*find)(State&, std::string_view)) {
  State& s = Ready();
  covered = true;
  if (!HasLetter(text)) return std::string(text);
  // Tried before splitting, so a multi-line entry can reorder or rejoin its lines.
  if (const std::string* whole = find(s, text)) return *whole;
  std::string out;
  size_t begin = 0;
  while (true) {
    const size_t end = text.find('\n', begin);
    TranslateLine(s, text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin), out,
                  covered, find);
    if (end == std::string_view::npos) break;
    out += '\n';
    begin = end + 1;
  }
  return out;
}

}  // namespace

std::span<const Language> Languages() { return kLanguages; }

// Returns the code from the static table, not a piece of the argument, so the view outlives the
// locale string. The match is case-sensitive: "JA" gives English.
std::string_view LanguageOfLocale(std::string_view locale) {
  const size_t end = locale.find_first_of("_-.@");
  const std::string_view language = locale.substr(0, end);
  for (const Language& known : kLanguages) {
    if (language == known.code) return known.code;
  }
  return kEnglish;
}

std::string LocaleFromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return {};
}

// Only stores the name; the next call that passes through Ready() loads what it needs.
void SetSystemLocale(std::string_view locale) { S().systemLocale = std::string(locale); }

std::string_view SystemLanguage() { return LanguageOfLocale(S().systemLocale); }

void Choose(std::string_view code) {
  if (!code.empty() && !Known(code)) {
    log::Warning("language \"" + std::string(code) + "\" is not one the game carries (en, ja); following the system");
    code = {};
  }
  S().choice = std::string(code);
  Ready();
}

std::string_view Choice() { return S().choice; }

std::string_view Current() { return Ready().current; }

// Goes through Ready() so that a locale change still pending is counted before labels compare.
uint64_t Generation() { return Ready().generation; }

void Reload() {
  State& s = S();
  s.shown.reset();
  s.english.reset();
  s.englishLoaded = false;
  // An emptied code forces a mismatch, so Ready() reloads at once and raises the generation even
  // for the same language.
  s.current.clear();
  s.warned.clear();
  Ready();
}

std::string_view Tr(std::string_view id) {
  State& s = Ready();
  const std::string* found = FindAny(s, id);
  // Without an entry the result is the caller's own view, valid only as long as the caller's text.
  return found ? std::string_view(*found) : id;
}

std::string Format(std::string_view pattern, std::string_view value) {
  // Splices text instead of calling printf, so other marks are copied unchanged. "STAGE %s" with
  // "12" has its mark at 6: the text before it, the value, then everything from 8 on. A "%s" is
  // preferred even when a "%d" comes earlier.
  size_t mark = pattern.find("%s");
  if (mark == std::string_view::npos) mark = pattern.find("%d");
  if (mark == std::string_view::npos) return std::string(pattern);
  std::string out(pattern.substr(0, mark));
  out += value;
  out += pattern.substr(mark + 2);
  return out;
}

std::string TranslateLabel(std::string_view text) {
  bool covered = true;
  return Translate(text, covered, FindAny);
}

bool HasEntry(std::string_view text) {
  bool covered = true;
  // The translated text is dropped; FindShown keeps an English fallback from counting as an entry.
  Translate(text, covered, FindShown);
  return covered;
}

bool PrefersJapaneseFont() { return Current() == "ja"; }

}  // namespace tb::i18n
