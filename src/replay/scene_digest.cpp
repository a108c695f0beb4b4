// SPDX-License-Identifier: MIT
#include "replay/scene_digest.h"

#include <fstream>
#include <sstream>

#include "platform/core/assets.h"
#include "replay/replay_text.h"

namespace tb::replay {

// Reads the scene's whole file in binary mode, so its line endings count too, and digests the
// bytes. A scene without a path, or a file that does not open, gives an empty string.
std::string SceneDigest(std::string_view sceneName) {
  const std::filesystem::path file = assets::SceneFile(sceneName);
  if (file.empty()) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return Digest(text.str());
}

}  // namespace tb::replay
