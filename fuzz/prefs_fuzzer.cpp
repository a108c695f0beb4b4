// SPDX-License-Identifier: MIT
// Preferences keys and values: any key bytes (empty, NUL, quotes, long, not UTF-8) and any int
// go in and come back the same, in the open store and after reopening the file.
#include <cstring>
#include <map>
#include <string>

#include "fuzz_support.h"
#include "platform/prefs/prefs.h"

namespace {

std::filesystem::path gFile;

// Reads the input as a list of operations: one byte of kind, one of key length, the key, then
// four bytes of value for a write.
struct Reader {
  const uint8_t* data;
  size_t size;

  bool Empty() const { return size == 0; }
  uint8_t Byte() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  std::string Text(size_t length) {
    length = std::min(length, size);
    std::string text(reinterpret_cast<const char*>(data), length);
    data += length;
    size -= length;
    return text;
  }
  int Int() {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits = bits << 8 | Byte();
    int value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
};

void Expect(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tb::fuzz::Start();
  gFile = tb::fuzz::ScratchDir() / "prefs.sqlite3";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(gFile.string() + suffix, ec);

  std::map<std::string, int> model;
  auto store = tb::PrefsStore::Open(gFile);
  Expect(store->Persistent());
  Reader in{data, size};
  while (!in.Empty()) {
    const uint8_t kind = in.Byte() % 4;
    std::string key = in.Text(in.Byte());
    if (kind == 0) {
      const int value = in.Int();
      Expect(store->SetInt(key, value));
      model[key] = value;
    } else if (kind == 1) {
      const auto found = store->Find(key);
      const auto it = model.find(key);
      Expect(found.has_value() == (it != model.end()));
      if (found) Expect(*found == it->second);
    } else if (kind == 2) {
      Expect(store->Remove(key) == (model.erase(key) == 1));
    } else {
      store.reset();
      store = tb::PrefsStore::Open(gFile);
      Expect(store->Persistent());
    }
  }
  store.reset();
  store = tb::PrefsStore::Open(gFile);
  const auto all = store->All();
  Expect(all.size() == model.size());
  for (const auto& [key, value] : all) {
    const auto it = model.find(key);
    Expect(it != model.end() && it->second == value);
  }
  return 0;
}
