// SPDX-License-Identifier: MIT
#include "platform/physics/collider.h"

namespace tb {

// Turns one of four exact lower-case names into its CombineRule; any other text returns false and
// leaves `out` as it was.
bool ParseCombineRule(std::string_view text, CombineRule& out) {
  if (text == "average")
    out = CombineRule::Average;
  else if (text == "minimum")
    out = CombineRule::Minimum;
  else if (text == "maximum")
    out = CombineRule::Maximum;
  else if (text == "multiply")
    out = CombineRule::Multiply;
  else
    return false;
  return true;
}

}  // namespace tb
