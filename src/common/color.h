// SPDX-License-Identifier: MIT
// Colours as four floats (red, green, blue, alpha), each in 0..1.
#pragma once

namespace tb {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace tb
