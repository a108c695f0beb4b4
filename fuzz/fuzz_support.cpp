// SPDX-License-Identifier: MIT
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"

namespace tb::fuzz {

// Gives the fuzz targets their process-wide setup and file helpers. Start replaces the asset roots
// in search order, with the extra root ahead of the game's own, while the scratch folder and the
// runtime are each made on first use and kept in function statics.
void Start(const std::filesystem::path& extraRoot) {
  log::SetEchoToStderr(false);
  std::vector<std::filesystem::path> roots;
  if (!extraRoot.empty()) roots.push_back(extraRoot);
  roots.push_back(TILTBALL_SOURCE_ASSETS_PATH);
  roots.push_back(std::filesystem::path(TILTBALL_TEST_DATA) / "stage");
  assets::SetRoots(std::move(roots));
}

const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tiltball-fuzz-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so the pattern must be a writable string and afterwards
    // holds the real path.
    if (!mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(ScratchDir(), ec);
    });
    return std::filesystem::path(pattern);
  }();
  return dir;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();  // the scratch folder must take it, or every run would test nothing
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Runtime* SharedRuntime() {
  static Runtime* runtime = [] {
    RuntimeOptions options;
    options.memoryPrefs = true;
    std::string error;
    // A failed creation leaves null in the static, so later calls return null too without trying
    // again.
    return Runtime::Create(options, &error).release();  // lives for the whole process
  }();
  return runtime;
}

}  // namespace tb::fuzz
