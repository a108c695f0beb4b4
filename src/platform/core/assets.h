// SPDX-License-Identifier: MIT
// Finding asset files. Assets are looked up in a list of roots: the generated assets of the build
// (sounds, music, pictures) and the source assets (scenes, prefabs), or an installed share folder.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace tb::assets {

// Replaces the list of roots searched, in order.
void SetRoots(std::vector<std::filesystem::path> roots);
const std::vector<std::filesystem::path>& Roots();
// The roots a program finds by itself: $TILTBALL_ASSETS (a colon-separated list that replaces the
// search) or else next to the executable (assets/ beside it, ../share/tiltball/assets), then, when
// not installed, the build and source trees it was built from.
std::vector<std::filesystem::path> DefaultRoots();
// The first existing file `relative` under a root, or an empty path.
std::filesystem::path Resolve(std::string_view relative);
// The scene file of a scene name ("Stage3" -> scenes/Stage3.json), or empty.
std::filesystem::path SceneFile(std::string_view sceneName);
std::filesystem::path PrefabFile(std::string_view prefabName);

}  // namespace tb::assets
