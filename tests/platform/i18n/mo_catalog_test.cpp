// SPDX-License-Identifier: MIT
// Reading compiled catalogues: what msgfmt writes, in either byte order, and every way a file can
// be damaged, which must give an error and no catalogue rather than a crash or wrong texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/i18n/mo_catalog.h"

namespace tb::test {
namespace {

using i18n::MoCatalog;

// A compiled catalogue of `entries` (id, translation), as msgfmt lays it out.
std::string Mo(const std::vector<std::pair<std::string, std::string>>& entries, bool bigEndian = false) {
  std::string out;
  // Appends one 32-bit word. 0x950412de becomes de 12 04 95 in little-endian order and 95 04 12 de
  // in big-endian order.
  auto word = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char(bigEndian ? v >> (24 - 8 * i) : v >> (8 * i));
  };
  const uint32_t n = uint32_t(entries.size());
  // Offsets count from the start of the file. The strings follow a header of seven words (28
  // bytes) and two tables of 8 bytes per entry, so with 7 entries they begin at 28 + 112 = 140.
  const uint32_t strings = 28 + 16 * n;
  std::string blob;
  std::vector<std::pair<uint32_t, uint32_t>> ids, translations;
  for (const auto& [id, _] : entries) {
    // The offset is taken before the string is appended, so it points at its first byte. The
    // length leaves out the closing NUL but counts one inside the string, as plural entries have.
    ids.push_back({uint32_t(id.size()), strings + uint32_t(blob.size())});
    blob += id + '\0';
  }
  for (const auto& [_, translation] : entries) {
    translations.push_back({uint32_t(translation.size()), strings + uint32_t(blob.size())});
    blob += translation + '\0';
  }
  // In order: magic number, revision 0, entry count, offset of the id table, offset of the
  // translation table (84 for 7 entries), then a hash table of size 0 and its offset.
  for (uint32_t v : {0x950412deu, 0u, n, 28u, 28 + 8 * n, 0u, strings}) word(v);
  for (const auto& [length, offset] : ids) word(length), word(offset);
  for (const auto& [length, offset] : translations) word(length), word(offset);
  return out + blob;
}

// Strings with a NUL inside are built with an explicit length, since a plain literal would end at
// the first NUL.
const std::vector<std::pair<std::string, std::string>> kEntries = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"Back", "戻る"},
    {"STAGE %s", "ステージ %s"},
    {std::string("Close in %s\0Close in %s (plural)", 33), std::string("%s 秒後に閉じる\0unused", 29)},
    {"menu\4Start", "スタート"},
    {"Untranslated", ""},
    {std::string("\0plural only", 12), "nobody asks for this"},
};

TEST(MoCatalog, ReadsWhatMsgfmtWritesInEitherByteOrder) {
  for (bool bigEndian : {false, true}) {
    std::string error;
    auto catalogue = MoCatalog::Parse(Mo(kEntries, bigEndian), error);
    ASSERT_TRUE(catalogue) << error;
    ASSERT_TRUE(catalogue->Find("Back"));
    EXPECT_EQ(*catalogue->Find("Back"), "戻る");
    EXPECT_EQ(*catalogue->Find("STAGE %s"), "ステージ %s");
    ASSERT_TRUE(catalogue->Find("Close in %s")) << "a plural entry answers its singular id";
    EXPECT_EQ(*catalogue->Find("Close in %s"), "%s 秒後に閉じる") << "with its first form";
    EXPECT_TRUE(catalogue->Find("menu\4Start")) << "a context is part of the key";
    EXPECT_FALSE(catalogue->Find("Start"));
    EXPECT_FALSE(catalogue->Find("Untranslated")) << "an empty translation is no translation";
    EXPECT_FALSE(catalogue->Find("")) << "neither the header nor an entry without a singular id is a message";
    EXPECT_FALSE(catalogue->Find("Missing"));
    // Seven entries less the header, the empty translation and the one without a singular id.
    EXPECT_EQ(catalogue->Size(), 4u);
  }
}

TEST(MoCatalog, ADamagedFileGivesAnErrorAndNoCatalogue) {
  const std::string good = Mo(kEntries);
  // Takes the bytes by value, so the good catalogue stays whole for the next case. It writes
  // little-endian because that is how the catalogue was built.
  auto setWord = [](std::string bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char(v >> (8 * i));
    return bytes;
  };
  // Each case spoils one thing. Byte 4 holds the revision, 8 the count and 12 the id table's
  // offset; 28 + 8 is the length of the second id, "Back", and 4 bytes further is its offset.
  // Placed at the file's size, its 4 bytes would run past the end.
  const struct {
    const char* what;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"empty", "", "too short"},
      {"cut inside the header", good.substr(0, 20), "too short"},
      {"not a catalogue", std::string(64, 'x'), "magic"},
      {"a newer format", setWord(good, 4, 2u << 16), "revision 2"},
      {"more entries than the file holds", setWord(good, 8, 1000), "outside the file"},
      {"a table beyond the end", setWord(good, 12, 0xfffffff0u), "outside the file"},
      {"a string beyond the end", setWord(good, 28 + 8 + 4, uint32_t(good.size())), "outside the file"},
      {"a string longer than the file", setWord(good, 28 + 8, 0xffffffffu), "outside the file"},
      {"cut in the strings", good.substr(0, good.size() - 12), "outside the file"},
      {"another charset", Mo({{"", "Content-Type: text/plain; charset=EUC-JP\n"}, {"Back", "x"}}), "EUC-JP"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(MoCatalog::Parse(c.bytes, error)) << c.what;
    // The message is checked as well, so that a file refused for some other reason does not pass.
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(MoCatalog::Load("/nonexistent/tiltball.mo", error));
  EXPECT_NE(error.find("/nonexistent/tiltball.mo"), std::string::npos) << error;
}

}  // namespace
}  // namespace tb::test
