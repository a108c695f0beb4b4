// SPDX-License-Identifier: MIT
// A preferences file of any bytes: the store always opens, and a store that opens on the file
// takes a write and gives it back, whether the file was kept, migrated, moved aside or replaced.
// A store that will not write (a file of a newer version) keeps the write in memory and leaves
// the file's bytes as they were.
#include <string>

#include "fuzz_support.h"
#include "platform/prefs/prefs.h"

namespace {

std::filesystem::path gDir;

void Expect(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tb::fuzz::Start();
  gDir = tb::fuzz::ScratchDir() / "data";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ec;
  std::filesystem::remove_all(gDir, ec);  // damaged files moved aside pile up otherwise
  std::filesystem::create_directories(gDir);
  const std::filesystem::path file = gDir / "prefs.sqlite3";
  const std::string bytes(tb::fuzz::AsText(data, size));
  tb::fuzz::WriteFile(file, bytes);

  auto store = tb::PrefsStore::Open(file);
  Expect(store != nullptr);
  for (const auto& [key, value] : store->All()) Expect(store->Find(key) == value);
  const bool persistent = store->Persistent();
  Expect(store->SetInt("fuzz.written", 7) == persistent);
  Expect(store->GetInt("fuzz.written", 0) == 7);
  store.reset();
  if (!persistent) {
    Expect(tb::fuzz::ReadFile(file) == bytes);
    return 0;
  }
  store = tb::PrefsStore::Open(file);
  Expect(store->GetInt("fuzz.written", 0) == 7);
  return 0;
}
