// SPDX-License-Identifier: MIT
#include "platform/core/assets.h"

#include <unistd.h>
#include <cstdlib>
#include <string>
#include <system_error>

namespace tb::assets {
namespace {

std::vector<std::filesystem::path>& RootList() {
  static std::vector<std::filesystem::path> roots = DefaultRoots();
  return roots;
}

std::filesystem::path ExecutableDirectory() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

void AddIfDirectory(std::vector<std::filesystem::path>& roots, const std::filesystem::path& path) {
  std::error_code error;
  if (!path.empty() && std::filesystem::is_directory(path, error)) roots.push_back(path);
}

}  // namespace

void SetRoots(std::vector<std::filesystem::path> roots) { RootList() = std::move(roots); }
const std::vector<std::filesystem::path>& Roots() { return RootList(); }

std::vector<std::filesystem::path> DefaultRoots() {
  std::vector<std::filesystem::path> roots;
  if (const char* env = std::getenv("TILTBALL_ASSETS"); env && *env) {
    // A colon-separated list, searched in order.
    std::string list = env;
    size_t start = 0;
    while (start <= list.size()) {
      const size_t end = list.find(':', start);
      AddIfDirectory(roots, list.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return roots;  // the setting replaces the search
  }
#ifdef __EMSCRIPTEN__
  // The browser build's packaged files (tiltball.data) sit here in its virtual file system.
  AddIfDirectory(roots, "/assets");
#endif
  const auto exeDir = ExecutableDirectory();
  if (!exeDir.empty()) {
    // The build tree's generated assets sit next to the program; an installed program has its
    // share folder.
    AddIfDirectory(roots, exeDir / "assets");
    AddIfDirectory(roots, exeDir / ".." / "share" / "tiltball" / "assets");
  }
  // A program run from its build tree (or a test) falls back to the trees it was built from; an
  // installed program, which has its share folder, never looks there.
  const bool installed =
      !exeDir.empty() && std::filesystem::is_directory(exeDir / ".." / "share" / "tiltball" / "assets");
  if (!installed) {
#ifdef TILTBALL_BUILD_ASSETS_DIR
    AddIfDirectory(roots, TILTBALL_BUILD_ASSETS_DIR);
#endif
#ifdef TILTBALL_SOURCE_ASSETS_DIR
    AddIfDirectory(roots, TILTBALL_SOURCE_ASSETS_DIR);
#endif
  }
  return roots;
}

std::filesystem::path Resolve(std::string_view relative) {
  if (relative.empty()) return {};
  const std::filesystem::path rel(relative);
  std::error_code error;
  if (rel.is_absolute()) return std::filesystem::is_regular_file(rel, error) ? rel : std::filesystem::path();
  for (const auto& root : RootList()) {
    auto candidate = root / rel;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return {};
}

std::filesystem::path SceneFile(std::string_view sceneName) {
  return Resolve("scenes/" + std::string(sceneName) + ".json");
}

std::filesystem::path PrefabFile(std::string_view prefabName) {
  return Resolve("prefabs/" + std::string(prefabName) + ".json");
}

}  // namespace tb::assets
