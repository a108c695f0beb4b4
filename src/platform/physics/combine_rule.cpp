// SPDX-License-Identifier: MIT
#include <algorithm>

#include "platform/physics/collider.h"

namespace tb {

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

float CombineMaterial(float a, CombineRule ruleA, float b, CombineRule ruleB) {
  switch (std::max(ruleA, ruleB)) {
    case CombineRule::Average: return 0.5f * (a + b);
    case CombineRule::Minimum: return std::min(a, b);
    case CombineRule::Multiply: return a * b;
    case CombineRule::Maximum: return std::max(a, b);
  }
  return 0.5f * (a + b);
}

}  // namespace tb
