// SPDX-License-Identifier: MIT
// std::to_chars and std::from_chars for every arithmetic type, with their exact behaviour (plain
// overloads: shortest text that reads back to the same value; general format when reading).
// The browser build's libc++ (13) has them for integers only; there floats and doubles are made
// with the C library to the same text, so replays and traces read and write the same on both.
#pragma once

#include <charconv>
#include <system_error>
#include <type_traits>

namespace tb::number_chars {

#if defined(__EMSCRIPTEN__)
std::to_chars_result FloatToChars(char* first, char* last, double value, bool isFloat);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value, bool isFloat);
#endif

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
#if defined(__EMSCRIPTEN__)
  if constexpr (std::is_floating_point_v<T>) {
    return FloatToChars(first, last, value, std::is_same_v<T, float>);
  } else {
    return std::to_chars(first, last, value);
  }
#else
  return std::to_chars(first, last, value);
#endif
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if defined(__EMSCRIPTEN__)
  if constexpr (std::is_floating_point_v<T>) {
    double parsed = 0.0;
    const auto result = FloatFromChars(first, last, parsed, std::is_same_v<T, float>);
    if (result.ec == std::errc()) value = static_cast<T>(parsed);
    return result;
  } else {
    return std::from_chars(first, last, value);
  }
#else
  return std::from_chars(first, last, value);
#endif
}

}  // namespace tb::number_chars
