// Damaged scene, prefab and replay files that once brought the game down: each is refused with a
// message that names the file and says what is wrong.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/core/assets.h"
#include "platform/core/scene_data.h"
#include "reliability_support.h"
#include "replay/replay_text.h"

namespace tb {
namespace {

struct DamagedFile {
  const char* what;
  const char* file;  // the name it is written under
  std::string bytes;
  const char* says;  // part of the message
};

// Reads the file as the game does; returns the messages, none when it was accepted.
std::vector<std::string> Read(const std::filesystem::path& file) {
  std::vector<std::string> errors;
  if (file.extension() == ".replay") {
    replay::Replay replay;
    std::string error;
    if (!replay::ReadFile(file, replay, error)) errors.push_back(error);
  } else if (file.parent_path().filename() == "prefabs") {
    const std::vector<std::filesystem::path> roots = assets::Roots();
    assets::SetRoots({file.parent_path().parent_path()});  // prefabs are found by name
    CheckPrefabFile(file, errors);
    assets::SetRoots(roots);
  } else {
    ParseSceneFile(file, file.stem().string(), errors);
  }
  return errors;
}

// A replay's body with its check line, so that it gets past the check value.
std::string WithCheck(std::string body) { return body + "check " + replay::Digest(body) + "\n"; }

TEST(DamagedFiles, AreRefusedWithTheFileNamed) {
  const DamagedFile files[] = {
      {"a number no type can hold", "scenes/Huge.json", R"({"objects": [{"id": "a", "position": [1e999999, 0, 0]}]})",
       "number overflow"},
      {"a prefab whose root is not an object", "prefabs/Odd.json", R"({"objects": [0]})", "root"},
      {"a replay claiming more frames than memory holds", "Stage1.replay",
       WithCheck("tiltball-replay 1\nscene Stage1\nscreen 1080 1920\nclock 0 0 0 1\npointer 0,0 up\n"
                 "frames 9223372036854775807\n"),
       "frames"},
  };
  for (const DamagedFile& damaged : files) {
    SCOPED_TRACE(damaged.what);
    test::TempDir dir;
    const auto file = dir.path() / damaged.file;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << damaged.bytes;
    const std::vector<std::string> errors = Read(file);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find(file.filename().string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(damaged.says), std::string::npos) << errors[0];
  }
}

}  // namespace
}  // namespace tb
