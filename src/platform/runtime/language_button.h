// SPDX-License-Identifier: MIT
// LanguageButton: the options' language row. Its operation NextLanguage steps the choice through
// "System" (follow the desktop's or the browser's language), then each language the game ships
// ("English", "日本語"), stores it and switches every label at once. The optional `valueText`
// shows the choice: "System" in the language shown, each language's name in that language.
//
// The choice lives in the preferences store under "Language": 0 follows the system, N > 0 is the
// N-th of i18n::Languages(); a value out of range follows the system.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class Text;

namespace language_setting {
inline constexpr std::string_view kKey = "Language";
// Chooses the stored language (the program calls it once the store is open).
void ApplyStored();
}  // namespace language_setting

class LanguageButton : public Component {
 public:
  Text* valueText = nullptr;  // designer field: label naming the choice

  static void Describe(TypeBuilder<LanguageButton>& t);

  void NextLanguage();
  void OnCreate() override;

 private:
  void ShowChoice();
};

}  // namespace tb
