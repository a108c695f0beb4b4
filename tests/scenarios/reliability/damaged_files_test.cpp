// SPDX-License-Identifier: MIT
// Damaged scene, prefab and replay files that once brought the game down: each is refused with a
// message that names the file and says what is wrong.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/core/assets.h"
#include "platform/scene/scene_data.h"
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

// A replay of one frame that sets `entry`.
std::string OneFrameReplay(const std::string& entry) {
  return WithCheck("tiltball-replay 1\nscene Stage1\nscreen 1080 1920\nclock 0 0 0 1\npointer 0,0 up\nframes 1\n" +
                   entry + "\nresult unfinished\n");
}

// One object whose field is `levels` nested lists: [[[...]]].
std::string DeeplyNestedScene(int levels) {
  return R"({"objects": [{"id": "a", "position": )" + std::string(levels, '[') + std::string(levels, ']') + "}]}";
}

// One object with children nested `levels` generations deep.
std::string DeepChildrenScene(int levels) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < levels; ++i) text += R"({"id": "o)" + std::to_string(i) + R"(", "children": [)";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text + "]}";
}

// `count` objects whose parent does not exist: each error would look for a "did you mean" among
// every id of the scene.
std::string MissingParentsScene(int count) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < count; ++i) {
    text += std::string(i ? "," : "") + R"({"id": "object)" + std::to_string(i) + R"(", "parent": "objekt)" +
            std::to_string(i) + R"("})";
  }
  return text + "]}";
}

std::string OneObjectScene(const std::string& keys) {
  return R"({"objects": [{"id": "a", "name": "Crate", )" + keys + "}]}";
}

TEST(DamagedFiles, AreRefusedWithTheFileNamed) {
  const DamagedFile files[] = {
      {"a number no type can hold", "scenes/Huge.json", R"({"objects": [{"id": "a", "position": [1e999999, 0, 0]}]})",
       "number overflow"},
      {"a prefab whose root is not an object", "prefabs/Odd.json", R"({"objects": [0]})", "root"},
      {"a replay claiming more frames than memory holds", "Stage1.replay",
       WithCheck("tiltball-replay 1\nscene Stage1\nscreen 1080 1920\nclock 0 0 0 1\npointer 0,0 up\n"
                 "frames 9223372036854775807\n"),
       "frames"},
      // 150,000 brackets once ran the stack out while the document was copied.
      {"arrays nested 150,000 deep", "scenes/Deep.json", DeeplyNestedScene(150000),
       "line 1, column 163: arrays and objects nest deeper than 128 levels"},
      {"a prefab nested as deep", "prefabs/DeepPrefab.json", "{\"objects\": [" + std::string(5000, '[') + "]}",
       "nest deeper than 128"},
      // Memory grew with the square of the depth (4 GB at 10,000 levels).
      {"children 40 generations deep", "scenes/Tree.json", DeepChildrenScene(40),
       "object \"o33\": children nest more than 32 generations deep"},
      {"a position beyond the world", "scenes/Far.json", OneObjectScene(R"("position": [1e308, 0, 0])"),
       "object \"a\" (Crate): field \"position\": [1e+308,0,0] is outside the world"},
      {"a zero quaternion", "scenes/Turn.json", OneObjectScene(R"("rotation": [0, 0, 0, 0])"),
       "field \"rotation\": [0,0,0,0] is no rotation"},
      {"a quaternion too large for a float", "scenes/Turn2.json", OneObjectScene(R"("rotation": [1e300, 0, 0, 1])"),
       "is no rotation"},
      {"Euler degrees beyond a float", "scenes/Spin.json", OneObjectScene(R"("rotation": [0, 1e39, 0])"),
       "is no angle"},
      {"a scale beyond a float", "scenes/Big.json", OneObjectScene(R"("scale": [1, 1e40, 1])"),
       "field \"scale\": [1,1e+40,1] is no scale (each factor from -100000 to 100000)"},
      {"a component vector beyond a float", "scenes/Field.json",
       OneObjectScene(R"("components": [{"type": "MoveObjectScript", "moveValueX": 1e39}])"),
       "field \"moveValueX\": the number is too large"},
      {"a replay tilted 1e38 g", "Stage1.replay", OneFrameReplay("a=1e38,0,0"),
       "bad value in \"a=1e38,0,0\" (tilt x,y,z, each from -64 to 64 g)"},
      {"a replay frame of a thousand years", "Stage1.replay", OneFrameReplay("dt=3e10"), "seconds from 0 to 86400"},
      {"a replay pointer far off the screen", "Stage1.replay", OneFrameReplay("down=1e30,0"),
       "each from -1000000 to 1000000"},
      {"a replay state nested 1,000 deep", "Stage1.replay",
       WithCheck("tiltball-replay 1\nscene Stage1\nscreen 1080 1920\nclock 0 0 0 1\nstate Player.isGround " +
                 std::string(1000, '[') + std::string(1000, ']') + "\npointer 0,0 up\nframes 0\nresult unfinished\n"),
       "\"state\" takes Type.field and a JSON value"},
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

// Ten thousand references to missing parents: every one is reported, and only the first few
// look for a "did you mean" (each look compares with every id of the scene).
TEST(DamagedFiles, ManyBadReferencesAreAllReportedWithFewHints) {
  test::TempDir dir;
  const auto file = dir.path() / "scenes" / "Orphans.json";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << MissingParentsScene(10000);
  const std::vector<std::string> errors = Read(file);
  ASSERT_EQ(errors.size(), 10000u);
  EXPECT_NE(
      errors[0].find("object \"object0\": field \"parent\": no object with id \"objekt0\" (did you mean \"object0\"?)"),
      std::string::npos)
      << errors[0];
  int hints = 0;
  for (const std::string& error : errors) hints += error.find("did you mean") != std::string::npos;
  EXPECT_GT(hints, 0);
  EXPECT_LE(hints, 20);
}

// Prefabs instancing prefabs: nine levels, or a fan-out that would expand to 111,111 objects
// (eight levels of ten once ran 49 s to 4 GB), are refused naming the file and the object.
TEST(DamagedFiles, PrefabsThatExpandWithoutEndAreRefused) {
  struct Case {
    const char* what;
    int levels;  // prefabs P0 (instanced by the scene) .. P<levels-1>
    int fanOut;  // instances of the next prefab in each
    const char* says;
  } cases[] = {
      {"nine prefabs deep", 9, 1, "prefab \"P8\" is nested 9 prefabs deep (the most is 8)"},
      {"six levels of ten", 6, 10, "the scene expands to more than 50000 objects"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "prefabs");
    std::filesystem::create_directories(dir.path() / "scenes");
    for (int level = 0; level < c.levels; ++level) {
      std::string objects = R"({"id": "root"})";
      for (int i = 0; level + 1 < c.levels && i < c.fanOut; ++i) {
        objects += R"(, {"id": "i)" + std::to_string(i) + R"(", "prefab": "P)" + std::to_string(level + 1) + R"("})";
      }
      std::ofstream(dir.path() / "prefabs" / ("P" + std::to_string(level) + ".json"))
          << R"({"objects": [)" + objects + "]}";
    }
    const auto scene = dir.path() / "scenes" / "Nest.json";
    std::ofstream(scene) << R"({"objects": [{"id": "top", "prefab": "P0"}]})";
    const std::vector<std::filesystem::path> roots = assets::Roots();
    assets::SetRoots({dir.path()});
    std::vector<std::string> errors;
    EXPECT_EQ(ParseSceneFile(scene, "Nest", errors), nullptr);
    assets::SetRoots(roots);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("P"), std::string::npos) << errors[0];
    EXPECT_LE(errors.size(), 10u) << "one refusal, not one per object";
  }
}

}  // namespace
}  // namespace tb
