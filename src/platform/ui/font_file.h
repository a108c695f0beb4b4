// SPDX-License-Identifier: MIT
// FontFile: the bytes of a font file, read-only. Where the system can map files they are mapped,
// so only the pages a glyph look-up or a rasterisation touches are ever read (a Japanese
// fallback of 4 MB costs next to nothing until Japanese text is drawn); elsewhere the file is
// read whole.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

namespace tb {

class FontFile {
 public:
  // Null when the file is missing, empty or unreadable.
  static std::unique_ptr<FontFile> Open(const std::filesystem::path& file);
  ~FontFile();
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

  const unsigned char* Data() const { return data_; }
  size_t Size() const { return size_; }

 private:
  FontFile() = default;
  const unsigned char* data_ = nullptr;
  size_t size_ = 0;
  void* mapping_ = nullptr;           // the mapped pages, unmapped on destruction
  std::vector<unsigned char> bytes_;  // the whole file, where it is not mapped
};

}  // namespace tb
