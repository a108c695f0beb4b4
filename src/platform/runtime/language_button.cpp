// SPDX-License-Identifier: MIT
#include "platform/runtime/language_button.h"

#include <string>

#include "platform/i18n/language.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"

namespace tb {
namespace {

// The stored choice, 0 (system) .. the number of languages.
int StoredChoice() {
  const int stored = prefs::GetInt(language_setting::kKey, 0);
  return stored >= 0 && stored <= static_cast<int>(i18n::Languages().size()) ? stored : 0;
}

// Needs a choice from 0 to the number of languages. Choice 1 is entry 0 of the list, and the empty
// code stands for the system's language.
std::string_view CodeOf(int choice) { return choice == 0 ? std::string_view() : i18n::Languages()[choice - 1].code; }

}  // namespace

void language_setting::ApplyStored() { i18n::Choose(CodeOf(StoredChoice())); }

void LanguageButton::Describe(TypeBuilder<LanguageButton>& t) {
  t.Field("valueText", &LanguageButton::valueText, "label naming the chosen language (\"System\", \"English\"...)");
  t.Operation("NextLanguage", &LanguageButton::NextLanguage);
}

void LanguageButton::OnCreate() { ShowChoice(); }

void LanguageButton::NextLanguage() {
  // One more state than there are languages, because 0 is a choice too: with two languages the
  // steps run 0, 1, 2, 0.
  const int next = (StoredChoice() + 1) % (static_cast<int>(i18n::Languages().size()) + 1);
  prefs::SetInt(language_setting::kKey, next);
  i18n::Choose(CodeOf(next));
  // Comes last: ShowChoice reads the choice back from the store and looks up "System" in the
  // language just chosen.
  ShowChoice();
}

void LanguageButton::ShowChoice() {
  if (!valueText) return;
  const int choice = StoredChoice();
  // A language's own name reads the same in every language; "System" is translated.
  valueText->translate = choice == 0;
  valueText->text = choice == 0 ? i18n::TrId("System") : std::string(i18n::Languages()[choice - 1].name);
}

TILTBALL_COMPONENT(LanguageButton);

}  // namespace tb
