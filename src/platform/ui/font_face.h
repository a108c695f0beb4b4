// SPDX-License-Identifier: MIT
// FontFace: one TrueType file, shared by every Font that uses it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/ui/stb_wrap.h"

namespace tb {

class FontFace {
 public:
  // Null when the file is missing or not a TrueType font (no warning: the caller decides).
  static std::shared_ptr<FontFace> Open(const std::filesystem::path& file);

  const stb::TrueType& TrueType() const { return font_; }
  const std::filesystem::path& File() const { return file_; }
  // Small number unique to this face (glyph cache keys).
  uint32_t Id() const { return id_; }

 private:
  stb::TrueType font_;
  std::filesystem::path file_;
  uint32_t id_ = 0;
};

}  // namespace tb
