// SPDX-License-Identifier: MIT
#include "platform/core/picture_limits.h"

#include <cstdio>
#include <cstring>

namespace tb::picture_limits {
namespace {

// Each byte is widened to unsigned before the shift, as a high first byte would overflow a signed
// int. Bytes 00 00 20 00 give 8192.
unsigned BigEndian(const unsigned char* p) {
  return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | unsigned(p[3]);
}

}  // namespace

std::string SizeProblem(const unsigned char* header, size_t size) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Signature, then the IHDR chunk: length, "IHDR", width, height.
  if (size < 24 || std::memcmp(header, kSignature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) return {};
  // 8 bytes of signature, 4 of length and 4 of chunk type put the width at 16 and the height at
  // 20, hence the 24 bytes required above.
  const unsigned width = BigEndian(header + 16), height = BigEndian(header + 20);
  // A side of exactly kMaxSide passes.
  if (width <= kMaxSide && height <= kMaxSide) return {};
  return "too large: " + std::to_string(width) + " x " + std::to_string(height) + " pixels (the most is " +
         std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide) + ")";
}

std::string FileSizeProblem(const std::string& path) {
  unsigned char header[24];
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return {};
  const size_t got = std::fread(header, 1, sizeof header, file);
  std::fclose(file);
  // A short file fills only part of `header`; `got` makes SizeProblem return before it looks at
  // the unfilled rest.
  return SizeProblem(header, got);
}

}  // namespace tb::picture_limits
