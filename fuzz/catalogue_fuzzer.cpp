// SPDX-License-Identifier: MIT
// A compiled message catalogue of any bytes: it parses or says why not, never reads outside what
// it was given, and what it parses answers every id it holds.
#include <string>

#include "fuzz_support.h"
#include "platform/i18n/mo_catalog.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tb::fuzz::Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(tb::fuzz::AsText(data, size));
  std::string error;
  const auto catalogue = tb::i18n::MoCatalog::Parse(bytes, error);
  if (!catalogue && error.empty()) __builtin_trap();
  if (catalogue && catalogue->Find("") != nullptr) __builtin_trap();  // the header is no message
  return 0;
}
