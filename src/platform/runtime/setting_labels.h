// SPDX-License-Identifier: MIT
// How the settings pages write a setting's value into its label (desktop and play settings).
#pragma once

#include <string>

#include "platform/i18n/language.h"
#include "platform/ui/text.h"

namespace tb::settings {

inline const char* OnOff(bool on) { return on ? i18n::TrId("On") : i18n::TrId("Off"); }
inline std::string Percent(int value) { return std::to_string(value) + "%"; }
// Sets the label's text; a page without that label shows nothing.
inline void Show(Text* label, const std::string& value) {
  if (label) label->text = value;
}

}  // namespace tb::settings
