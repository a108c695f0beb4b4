// SPDX-License-Identifier: MIT
#include "platform/core/number_chars.h"

#if defined(__EMSCRIPTEN__)
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tb::number_chars {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `word` must be in lower case, since just the text's letters are folded. The length test comes
// first because the range has no closing NUL to stop at.
bool StartsWithNoCase(const char* first, const char* last, const char* word) {
  const size_t length = std::strlen(word);
  if (static_cast<size_t>(last - first) < length) return false;
  for (size_t i = 0; i < length; ++i) {
    const char c = first[i] >= 'A' && first[i] <= 'Z' ? static_cast<char>(first[i] - 'A' + 'a') : first[i];
    if (c != word[i]) return false;
  }
  return true;
}

// All or nothing: text that does not fit leaves the buffer untouched and returns `last` with
// value_too_large. No NUL is added.
std::to_chars_result Put(char* first, char* last, const std::string& text) {
  if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

}  // namespace

std::to_chars_result FloatToChars(char* first, char* last, double value, bool isFloat) {
  // A NaN compares false with everything, so its sign has to come from the sign bit.
  if (std::isnan(value)) return Put(first, last, std::signbit(value) ? "-nan" : "nan");
  if (std::isinf(value)) return Put(first, last, value < 0 ? "-inf" : "inf");
  // The sign bit also tells -0.0 from 0.0, which compare equal: minus zero becomes "-0".
  const std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0.0) return Put(first, last, sign + "0");
  // The fewest significant digits that read back to the same value.
  char scientific[64];
  // 9 significant digits tell any two floats apart and 17 any two doubles, so the loop finds a
  // match by its last round.
  const int maxDigits = isFloat ? 9 : 17;
  for (int digits = 1; digits <= maxDigits; ++digits) {
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, std::fabs(value));
    // A float must be read back as a float: 0.1f then matches at one digit, "1e-01", while read as
    // a double it would need many more.
    const double back =
        isFloat ? static_cast<double>(std::strtof(scientific, nullptr)) : std::strtod(scientific, nullptr);
    if (back == std::fabs(value)) break;
  }
  // "d.ddde±XX" -> the digits and the decimal exponent.
  std::string digits;
  const char* p = scientific;
  for (; *p && *p != 'e'; ++p) {
    if (IsDigit(*p)) digits += *p;
  }
  // `p` stands on the 'e'; atoi copes with the sign and the leading zero, so "e-05" gives -5.
  const int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // Scientific as printf writes it: d[.ddd]e±XX.
  std::string asScientific = digits.substr(0, 1);
  if (digits.size() > 1) asScientific += "." + digits.substr(1);
  char exponentText[16];
  // At least two exponent digits, which count in the length comparison: 100000 becomes "1e+05",
  // one character shorter than fixed.
  std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  asScientific += exponentText;
  // Fixed: the same digits with the point moved.
  std::string asFixed;
  const int count = static_cast<int>(digits.size());
  if (exponent >= 0) {
    // No fraction: 1500 has digits "15" and exponent 3, so 4 - 2 = 2 zeros are appended.
    if (count <= exponent + 1) {
      asFixed = digits + std::string(static_cast<size_t>(exponent + 1 - count), '0');
    } else {
      // The point falls inside the digits: "125" with exponent 1 gives "12.5".
      asFixed =
          digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
    }
  } else {
    // 0.00015 has digits "15" and exponent -4, so three zeros follow the point. At 7 characters it
    // ties with "1.5e-04" and stays fixed.
    asFixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  // The shorter; fixed on a tie.
  return Put(first, last, sign + (asScientific.size() < asFixed.size() ? asScientific : asFixed));
}

// Finds the end of the number by hand and lets the C library convert just that part. On failure
// `value` keeps what it had.
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value, bool isFloat) {
  // The general format: [-] digits [. digits] [(e|E) [+|-] digits], or inf, infinity, nan.
  const char* p = first;
  // A leading '+' is not skipped and ends as invalid_argument, as in std::from_chars.
  if (p < last && *p == '-') ++p;
  const char* end = nullptr;
  // The long word goes first; "inf" would match it too and leave "inity" unread.
  if (StartsWithNoCase(p, last, "infinity")) {
    end = p + 8;
  } else if (StartsWithNoCase(p, last, "inf") || StartsWithNoCase(p, last, "nan")) {
    end = p + 3;
  } else {
    const char* q = p;
    bool anyDigit = false;
    while (q < last && IsDigit(*q)) ++q, anyDigit = true;
    if (q < last && *q == '.') {
      ++q;
      while (q < last && IsDigit(*q)) ++q, anyDigit = true;
    }
    if (!anyDigit) return {first, std::errc::invalid_argument};
    end = q;
    if (q < last && (*q == 'e' || *q == 'E')) {
      const char* r = q + 1;
      if (r < last && (*r == '+' || *r == '-')) ++r;
      // An exponent without digits is not part of the number: "2e+" reads as 2 and the result
      // points at the 'e'.
      if (r < last && IsDigit(*r)) {
        while (r < last && IsDigit(*r)) ++r;
        end = r;
      }
    }
  }
  // The copy supplies the NUL that strtod needs and keeps it from reading further than the scan
  // did, such as into the hexadecimal "0x10", which is just 0 here.
  const std::string text(first, end);
  errno = 0;
  const double parsed =
      isFloat ? static_cast<double>(std::strtof(text.c_str(), nullptr)) : std::strtod(text.c_str(), nullptr);
  // ERANGE may also be set for a tiny subnormal result, which is still a usable value; only
  // overflow to infinity and underflow to zero are refused.
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0.0)) return {end, std::errc::result_out_of_range};
  value = parsed;
  return {end, std::errc()};
}

}  // namespace tb::number_chars
#endif
