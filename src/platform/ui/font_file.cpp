// SPDX-License-Identifier: MIT
#include "platform/ui/font_file.h"

#include <fstream>
#include <iterator>

#if !defined(__EMSCRIPTEN__) && (defined(__unix__) || defined(__APPLE__))
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define TILTBALL_MAP_FONTS 1
#endif

namespace tb {

std::unique_ptr<FontFile> FontFile::Open(const std::filesystem::path& file) {
  std::unique_ptr<FontFile> font(new FontFile);
#ifdef TILTBALL_MAP_FONTS
  // The browser's file system copies a mapping anyway, so it reads whole below.
  if (const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
      void* mapping = ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (mapping != MAP_FAILED) {
        ::close(fd);
        font->mapping_ = mapping;
        font->size_ = static_cast<size_t>(info.st_size);
        font->data_ = static_cast<const unsigned char*>(mapping);
        return font;
      }
    }
    ::close(fd);
  }
#endif
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return nullptr;
  // One read of the whole file: a Japanese font is megabytes, too many to take a byte at a time.
  if (const std::streamoff size = in.tellg(); size > 0) {
    font->bytes_.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(font->bytes_.data()), size)) return nullptr;
  } else {
    in.clear();
    in.seekg(0);
    font->bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (font->bytes_.empty()) return nullptr;
  font->data_ = font->bytes_.data();
  font->size_ = font->bytes_.size();
  return font;
}

FontFile::~FontFile() {
#ifdef TILTBALL_MAP_FONTS
  if (mapping_) ::munmap(mapping_, size_);
#endif
}

}  // namespace tb
