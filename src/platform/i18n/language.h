// SPDX-License-Identifier: MIT
// The language the game shows its texts in, and the look-up of those texts.
//
// Every text a player sees is written in English in the scenes and the code; that English text is
// its message id in the catalogues (po/*.po, compiled to assets/locale/<code>/LC_MESSAGES/
// tiltball.mo). A label translates its text when it is drawn (TranslateLabel), so scene files
// keep their English and a change of language shows at once on every label. Code that hands a
// fixed text to a label marks it TrId("..."); code that shows a text itself (the immediate GUI,
// a line built from parts) calls Tr("...") each time it draws. Log lines are never translated.
//
//   i18n::Choose("ja");                      // or "" to follow the system
//   label->text = i18n::TrId("NEW BEST!");   // drawn as "ベストタイム更新！"
//   gui::Label(rect, i18n::Tr("cannot save progress"));
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tb::i18n {

struct Language {
  std::string_view code;  // "en", "ja"
  std::string_view name;  // in its own language: "English", "日本語"
};
// The languages the game ships, English (the ids' own language) first.
std::span<const Language> Languages();

// The shipped language a locale names: "ja" for "ja_JP.UTF-8", "ja-JP" or "ja"; "en" for "C",
// "POSIX", an empty name and every language the game does not carry.
std::string_view LanguageOfLocale(std::string_view locale);
// The locale the desktop asks for: LC_ALL, else LC_MESSAGES, else LANG (the first set and not empty).
std::string LocaleFromEnvironment();

// The system's locale: the environment's by default; the browser build passes the page's language.
void SetSystemLocale(std::string_view locale);
std::string_view SystemLanguage();

// The player's choice: empty to follow the system, or a code from Languages() (anything else
// follows the system, with a warning). Loads the catalogue when the shown language changes.
void Choose(std::string_view code);
std::string_view Choice();
// The language shown now.
std::string_view Current();
// Grows by one each time the shown language (or its catalogue) changes; labels compare it.
uint64_t Generation();
// Drops the loaded catalogues, so the next look-up reads them again (tests that swap files).
void Reload();

// The translation of `id` in the shown language, else its English entry, else `id` itself. The
// view stays valid until the language changes.
std::string_view Tr(std::string_view id);
// Marks a text that a label shows: the id is kept and the label translates it when drawn.
constexpr const char* TrId(const char* id) { return id; }

// `pattern` with its first "%s" (or "%d") replaced by `value`; a translation with no such mark
// shows as it is. Never reads more than it is given, whatever a catalogue holds.
std::string Format(std::string_view pattern, std::string_view value);

// A label's text as shown: the whole text's translation; else each line's. A line whose last word
// is a figure ("STAGE 12", "BEST 0:41.20", "BEST --:--.--") is looked up as the words before it
// followed by " %s", and the figure put back. A text without an entry shows as it is.
std::string TranslateLabel(std::string_view text);
// Whether `text` has an entry for the shown language by TranslateLabel's rules (every line of it
// that holds a letter); figures and symbols need none.
bool HasEntry(std::string_view text);

// Whether labels in the default font draw with the Japanese font first (Latin letters and figures
// in a Japanese line then match its kana and kanji).
bool PrefersJapaneseFont();

}  // namespace tb::i18n
