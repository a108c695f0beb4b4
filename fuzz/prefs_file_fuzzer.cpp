// A preferences file of any bytes: the store always opens, and a store that opens takes a write
// and gives it back, whether the file was kept, moved aside or replaced.
#include <string>

#include "fuzz_support.h"
#include "platform/core/prefs.h"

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
  tb::fuzz::WriteFile(file, tb::fuzz::AsText(data, size));

  auto store = tb::PrefsStore::Open(file);
  Expect(store != nullptr);
  for (const auto& [key, value] : store->All()) Expect(store->Find(key) == value);
  Expect(store->SetInt("fuzz.written", 7));
  Expect(store->GetInt("fuzz.written", 0) == 7);
  store.reset();
  store = tb::PrefsStore::Open(file);
  Expect(store->GetInt("fuzz.written", 0) == 7);
  return 0;
}
