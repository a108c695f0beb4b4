// SPDX-License-Identifier: MIT
#include "platform/i18n/mo_catalog.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace tb::i18n {
namespace {

// Turns the bytes of a compiled gettext catalogue into a map from message id to translation, and
// looks ids up in it. Load reads a whole file into memory and hands it to Parse, which picks the
// byte order from the magic number and then walks the id table and the translation table in step
// through a bounds-checking Reader. Both report failure as nullopt with a text in `error`, and one
// entry outside the file fails the whole parse. Views taken while parsing point into the input, so
// whatever is kept is copied into owned strings.
constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kMagicSwapped = 0xde120495;
constexpr size_t kHeaderSize = 28;  // magic, revision, count, two table offsets, hash size and offset

// Holds a view, not a copy: the bytes must outlive the reader and every string it hands out.
class Reader {
 public:
  Reader(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}

  // Does no bounds check, so the caller must know that four bytes exist at `at`. Building the
  // value byte by byte works at unaligned offsets and on a host of either byte order.
  uint32_t Word(size_t at) const {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + at);
    const uint32_t little = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    const uint32_t big = uint32_t(p[3]) | uint32_t(p[2]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[0]) << 24;
    return swapped_ ? big : little;
  }

  // String `index` of the table at `table` (length, offset pairs); false when it lies outside the file.
  bool String(uint64_t table, uint32_t index, std::string_view& out) const {
    // Widened to 64 bits because an index of 0x20000000 times 8 would already wrap to 0 in 32 bits
    // and pass the check below.
    const uint64_t entry = table + uint64_t(index) * 8;
    if (entry + 8 > bytes_.size()) return false;
    const uint64_t length = Word(size_t(entry));
    const uint64_t offset = Word(size_t(entry + 4));
    if (offset + length > bytes_.size()) return false;
    out = bytes_.substr(size_t(offset), size_t(length));
    return true;
  }

 private:
  std::string_view bytes_;
  bool swapped_;
};

// The charset the header entry names ("Content-Type: text/plain; charset=UTF-8"), or empty.
std::string_view Charset(std::string_view header) {
  constexpr std::string_view key = "charset=";
  const size_t at = header.find(key);
  if (at == std::string_view::npos) return {};
  const size_t begin = at + key.size();
  // The name ends at a space, semicolon or newline; without one, the rest of the header is taken.
  const size_t end = header.find_first_of(" ;\n", begin);
  return header.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

bool IsUtf8Name(std::string_view name) {
  std::string lower;
  for (char c : name) lower += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower == "utf-8" || lower == "utf8";
}

}  // namespace

std::optional<MoCatalog> MoCatalog::Parse(std::string_view bytes, std::string& error) {
  if (bytes.size() < kHeaderSize) {
    error = "too short for a compiled catalogue (" + std::to_string(bytes.size()) + " bytes)";
    return std::nullopt;
  }
  // Read as little-endian first: a big-endian file starts 95 04 12 de, which reads as 0xde120495
  // and so selects the swapped reader.
  const uint32_t magic = Reader(bytes, false).Word(0);
  if (magic != kMagic && magic != kMagicSwapped) {
    error = "not a compiled gettext catalogue (wrong magic number)";
    return std::nullopt;
  }
  const Reader reader(bytes, magic == kMagicSwapped);
  const uint32_t revision = reader.Word(4);
  // Only the upper 16 bits decide: 0x00010001 gives 1 and is read, 0x00020000 gives 2 and is
  // refused.
  if ((revision >> 16) > 1) {
    error = "catalogue format revision " + std::to_string(revision >> 16) + " is newer than this reader";
    return std::nullopt;
  }
  const uint32_t count = reader.Word(8);
  const uint64_t ids = reader.Word(12);
  const uint64_t translations = reader.Word(16);
  MoCatalog catalogue;
  for (uint32_t i = 0; i < count; ++i) {
    std::string_view id, translation;
    if (!reader.String(ids, i, id) || !reader.String(translations, i, translation)) {
      error = "entry " + std::to_string(i) + " of " + std::to_string(count) + " points outside the file";
      return std::nullopt;
    }
    if (id.empty()) {  // the header entry
      // A header that names no charset is accepted as it is.
      const std::string_view charset = Charset(translation);
      if (!charset.empty() && !IsUtf8Name(charset)) {
        error = "catalogue is in " + std::string(charset) + ", the game reads UTF-8 only";
        return std::nullopt;
      }
      continue;
    }
    // Plural entries: "singular\0plural" -> "form0\0form1...": the singular id, the first form.
    id = id.substr(0, id.find('\0'));
    translation = translation.substr(0, translation.find('\0'));
    // The id can be empty here although it passed the header test, when its first byte is the NUL.
    if (id.empty() || translation.empty()) continue;  // no singular id, or nothing to show
    // If an id occurs twice, the later entry wins.
    catalogue.messages_.insert_or_assign(std::string(id), std::string(translation));
  }
  return catalogue;
}

std::optional<MoCatalog> MoCatalog::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::optional<MoCatalog> catalogue = Parse(bytes.str(), error);
  if (!catalogue) error = file.string() + ": " + error;
  return catalogue;
}

const std::string* MoCatalog::Find(std::string_view id) const {
  // The map's transparent comparator lets a string_view be looked up without building a
  // std::string. The returned pointer refers into the map, so it is good only while the catalogue
  // lives.
  auto it = messages_.find(id);
  return it == messages_.end() ? nullptr : &it->second;
}

}  // namespace tb::i18n
