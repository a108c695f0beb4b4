// SPDX-License-Identifier: MIT
// Every label of every scene and prefab, as the game draws it, finds its text in the compiled
// English and Japanese catalogues (tools/i18n/extract.py --check holds the same for po/ and the
// marked code strings; this holds it for what the build made and for the label look-up rules).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/i18n/language.h"

namespace tb::test {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(TILTBALL_TEST_DATA) / ".." / ".." / "assets";

// The developer's showcase is no player's screen.
bool Shown(const std::filesystem::path& file) { return file.filename() != "Showcase.json"; }

void CollectTexts(const nlohmann::json& node, std::set<std::string>& out) {
  if (node.is_object()) {
    const bool translated = node.value("translate", true);
    if (node.value("type", "") == "Text" && node.contains("text") && node["text"].is_string() && translated) {
      out.insert(node["text"].get<std::string>());
    }
    if (auto override = node.find("Text"); override != node.end() && override->is_object() &&
                                           override->contains("text") && (*override)["text"].is_string()) {
      if (override->value("translate", true)) out.insert((*override)["text"].get<std::string>());
    }
    for (const auto& item : node.items()) CollectTexts(item.value(), out);
  } else if (node.is_array()) {
    for (const auto& item : node) CollectTexts(item, out);
  }
}

TEST(Catalogues, EveryLabelInEverySceneHasAnEntryInEveryLanguage) {
  std::map<std::string, std::string> texts;  // text -> the file it was first seen in
  for (const char* folder : {"scenes", "prefabs"}) {
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / folder)) {
      if (entry.path().extension() != ".json" || !Shown(entry.path())) continue;
      std::ifstream in(entry.path());
      std::set<std::string> found;
      CollectTexts(nlohmann::json::parse(in), found);
      for (const auto& text : found) texts.emplace(text, entry.path().filename().string());
    }
  }
  ASSERT_GT(texts.size(), 100u) << "the scenes were found in " << kAssets;
  for (const auto& language : i18n::Languages()) {
    i18n::Choose(language.code);
    for (const auto& [text, file] : texts) {
      EXPECT_TRUE(i18n::HasEntry(text)) << language.code << ": \"" << text << "\" (" << file
                                        << ") has no entry: run tools/i18n/extract.py --update and translate it";
    }
  }
  i18n::Choose("");
}

}  // namespace
}  // namespace tb::test
