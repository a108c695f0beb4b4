// SPDX-License-Identifier: MIT
#include "app/check_command.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>
#include <vector>

#include "platform/core/assets.h"
#include "platform/scene/scene_data.h"

namespace tb {
namespace {

// Every *.json under <root>/<folder> across the roots; a file name found in an earlier root hides
// later ones, as loading does.
std::vector<std::filesystem::path> FilesIn(const char* folder) {
  // Only names that no earlier root has supplied are added, so the result keeps root order, with
  // the files of one root in sorted order.
  std::vector<std::filesystem::path> files;
  std::set<std::string> seen;
  for (const auto& root : assets::Roots()) {
    std::error_code error;
    const auto dir = root / folder;
    // Passing an error code makes a missing folder come back as false rather than as an exception,
    // so a root without this folder is skipped.
    if (!std::filesystem::is_directory(dir, error)) continue;
    std::vector<std::filesystem::path> here;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
      if (entry.path().extension() == ".json") here.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting gives the same order of error lines on
    // every run.
    std::sort(here.begin(), here.end());
    for (const auto& file : here) {
      // insert reports false in second for a name already seen: with a Stage1.json in two roots,
      // only the one from the earlier root is checked.
      if (seen.insert(file.filename().string()).second) files.push_back(file);
    }
  }
  return files;
}

}  // namespace

int RunCheck(std::ostream& out, std::ostream& err) {
  int scenes = 0, prefabs = 0, broken = 0;
  for (const auto& file : FilesIn("prefabs")) {
    std::vector<std::string> errors;
    ++prefabs;
    if (!CheckPrefabFile(file, errors)) {
      // Counts files, not messages: a file with three errors prints three lines but adds one here.
      ++broken;
      for (const auto& line : errors) err << line << "\n";
    }
  }
  for (const auto& file : FilesIn("scenes")) {
    std::vector<std::string> errors;
    ++scenes;
    if (!ParseSceneFile(file, file.stem().string(), errors)) {
      ++broken;
      for (const auto& line : errors) err << line << "\n";
    }
  }
  out << "checked " << scenes << " scenes and " << prefabs
      << " prefabs: " << (broken == 0 ? std::string("all valid") : std::to_string(broken) + " with errors") << "\n";
  return broken == 0 ? 0 : 1;
}

}  // namespace tb
