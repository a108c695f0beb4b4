// SPDX-License-Identifier: MIT
// A scene file after parsing and validation: everything needed to build the scene, with prefabs
// expanded and every field checked, so that building cannot fail half way.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/quat.h"
#include "common/vec.h"

namespace tb {

struct TypeInfo;
struct FieldInfo;

struct ComponentData {
  const TypeInfo* type = nullptr;
  std::string id;  // optional, unique in the scene
  std::vector<std::pair<const FieldInfo*, nlohmann::json>> fields;
};

struct ObjectData {
  std::string id;  // unique in the scene; prefab contents get "<instance id>/<id in prefab>"
  std::string name;
  std::string tag = "Untagged";
  bool active = true;
  int parent = -1;  // index into SceneData::objects, always before this one
  Vec3 position{};
  Quat rotation{};
  Vec3 scale{1, 1, 1};
  std::vector<ComponentData> components;
  std::string scope;  // id prefix that references inside a prefab resolve in first
};

class SceneData {
 public:
  std::string name;
  std::filesystem::path file;
  std::vector<ObjectData> objects;
  // Other names of objects: inside a prefab instance, its root's own id ("<instance>/<id>").
  std::vector<std::pair<std::string, std::string>> aliases;
  // Keys of the file that are not gameplay (an autopilot route, notes), kept as they stand.
  nlohmann::json extras = nlohmann::json::object();
};

// Parses and validates a scene file. On failure returns null and fills `errors` with lines of the
// form "<file>: object \"<id>\" (<name>): field \"<field>\": <problem>".
std::unique_ptr<SceneData> ParseSceneFile(const std::filesystem::path& file, std::string_view sceneName,
                                          std::vector<std::string>& errors);
// The same from text (tests); `file` names it in messages.
std::unique_ptr<SceneData> ParseSceneText(std::string_view text, const std::filesystem::path& file,
                                          std::string_view sceneName, std::vector<std::string>& errors);
// Validates a prefab file on its own (tiltball check).
bool CheckPrefabFile(const std::filesystem::path& file, std::vector<std::string>& errors);

}  // namespace tb
