// SPDX-License-Identifier: MIT
// MoCatalog: one compiled gettext catalogue (an .mo file, as msgfmt writes it), read whole into a
// table from message id to translation. The game looks up singular messages only: an entry with
// a context is kept under "context\4id" as gettext keys it, a plural entry answers its singular id
// with its first form. Either byte order is read. Entries with an empty translation count as
// missing, so the caller falls back to the English id.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tb::i18n {

class MoCatalog {
 public:
  // The catalogue in `bytes`, or nullopt with `error` saying what is wrong (and where).
  static std::optional<MoCatalog> Parse(std::string_view bytes, std::string& error);
  // The catalogue in `file`; nullopt with `error` naming the file when it cannot be read or parsed.
  static std::optional<MoCatalog> Load(const std::filesystem::path& file, std::string& error);

  // The translation of `id`, or null when the catalogue has none.
  const std::string* Find(std::string_view id) const;
  size_t Size() const { return messages_.size(); }

 private:
  std::map<std::string, std::string, std::less<>> messages_;
};

}  // namespace tb::i18n
