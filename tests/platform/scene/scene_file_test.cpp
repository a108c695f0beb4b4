// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "test_components.h"
#include "test_scenes.h"

namespace tb::test {
namespace {

// One row of the table: a scene with a single mistake, and the part of the error text that
// identifies it.
struct BrokenCase {
  const char* what;
  const char* json;
  const char* message;  // must appear in the error
};

class BrokenScene : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenScene, GivesOneClearErrorNamingFileObjectAndField) {
  const auto& c = GetParam();
  const std::string errors = ErrorsOf(c.json, "scenes/Broken.json");
  // An ASSERT, because with no error at all the searches below would only add noise.
  ASSERT_FALSE(errors.empty()) << c.what << ": should not load";
  EXPECT_NE(errors.find(c.message), std::string::npos) << c.what << "\n got: " << errors;
  EXPECT_NE(errors.find("scenes/Broken.json"), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenScene,
    ::testing::Values(
        BrokenCase{"syntax", R"({"objects":[{"id":"a",}]})", "line 1, column"},
        BrokenCase{"no objects list", R"({"things":[]})", "field \"objects\""},
        BrokenCase{"misspelt component", R"({"objects":[{"id":"a","components":[{"type":"Recorderr"}]}]})",
                   "object \"a\": unknown component type \"Recorderr\" (did you mean \"Recorder\"?)"},
        BrokenCase{"misspelt field", R"({"objects":[{"id":"a","components":[{"type":"Recorder","numbr":1}]}]})",
                   "component Recorder: unknown field \"numbr\" (did you mean \"number\"?)"},
        BrokenCase{"wrong field type", R"({"objects":[{"id":"a","components":[{"type":"Recorder","number":"7"}]}]})",
                   "field \"number\": expected a whole number"},
        BrokenCase{"fraction for an int", R"({"objects":[{"id":"a","components":[{"type":"Recorder","number":1.5}]}]})",
                   "field \"number\": expected a whole number"},
        BrokenCase{"missing reference",
                   R"({"objects":[{"id":"ball","components":[{"type":"Recorder","target":"bal"}]}]})",
                   "field \"target\": no object with id \"bal\" (did you mean \"ball\"?)"},
        BrokenCase{
            "reference to the wrong component type",
            R"({"objects":[{"id":"a","components":[{"type":"Keeper","id":"k"},{"type":"Recorder","peer":"k"}]}]})",
            "component \"k\" is not a Recorder"},
        BrokenCase{"object without that component",
                   R"({"objects":[{"id":"a","components":[{"type":"Recorder","peer":"b"}]},{"id":"b"}]})",
                   "object \"b\" has no Recorder component"},
        BrokenCase{"duplicate id", R"({"objects":[{"id":"a"},{"id":"a"}]})", "the id is used twice"},
        BrokenCase{"bad vector", R"({"objects":[{"id":"a","position":[1,2]}]})",
                   "field \"position\": expected [x, y, z]"},
        BrokenCase{"unknown object key", R"({"objects":[{"id":"a","positon":[1,2,3]}]})",
                   "unknown key \"positon\" (did you mean \"position\"?)"},
        BrokenCase{"missing prefab", R"({"objects":[{"id":"a","prefab":"NoSuchPrefab"}]})",
                   "prefab \"NoSuchPrefab\" not found"},
        BrokenCase{"unknown parent", R"({"objects":[{"id":"a","parent":"nothere"}]})", "field \"parent\": no object"}));

TEST(SceneFile, ABrokenSceneLoadsNothingAndKeepsTheCurrentOne) {
  Engine engine;
  LoadInline(engine, "Good", R"({"objects":[{"id":"a","name":"A"}]})");
  std::vector<std::string> errors;
  // The first object is valid and only the second has an unknown component. The parse still
  // returns nothing, so there is no half scene holding just "B" that could be loaded.
  auto data = ParseSceneText(R"({"objects":[{"id":"b","name":"B"},{"id":"c","components":[{"type":"Nope"}]}]})",
                             "x.json", "Bad", errors);
  EXPECT_FALSE(data);
  EXPECT_EQ(engine.ActiveSceneName(), "Good");
  EXPECT_TRUE(engine.Find("A"));
  EXPECT_FALSE(engine.Find("B"));
}

class Prefabs : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() / ("tiltball-prefab-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "prefabs");
    // The panel refers to "label" before that object appears, so references can only be resolved
    // once the whole file is read. These ids are local to the prefab, and the tests check that
    // each instance gets its own set.
    std::ofstream(root / "prefabs" / "Panel.json") << R"({"objects":[
      {"id":"panel","name":"Panel","components":[{"type":"Recorder","number":1,"target":"label"}]},
      {"id":"label","name":"Label","parent":"panel","components":[{"type":"Recorder","number":2,"label":"hi"}]}]})";
    // Asset roots are shared by the whole process, so the old ones are kept here and put back in
    // TearDown before the folder is deleted.
    saved = assets::Roots();
    assets::SetRoots({root});
  }
  void TearDown() override {
    assets::SetRoots(saved);
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root;
  std::vector<std::filesystem::path> saved;
};

TEST_F(Prefabs, InstancesTakeOverridesAndKeepTheirInnerReferences) {
  Engine engine;
  // An override is keyed by the id inside the prefab, then by component type: "label", then
  // "Recorder", then "number". From outside, an inner object is reached as instance id, slash,
  // inner id, as in "right/label".
  LoadInline(engine, "P", R"({"objects":[
    {"prefab":"Panel","id":"left","name":"LeftPanel","position":[1,0,0]},
    {"prefab":"Panel","id":"right","name":"RightPanel",
     "overrides":{"label":{"name":"RightLabel","components":{"Recorder":{"number":5}}}}},
    {"id":"user","name":"User","components":[{"type":"Recorder","target":"right/label"}]}]})");
  GameObject* left = engine.Find("LeftPanel");
  GameObject* rightLabel = engine.Find("RightLabel");
  // Both pointers are used below, so a missing object has to stop the test here.
  ASSERT_TRUE(left && rightLabel);
  EXPECT_EQ(left->GetTransform().Position(), (Vec3{1, 0, 0}));
  // The prefab says 2 and the override says 5. Only that field is replaced, in the right-hand
  // instance.
  EXPECT_EQ(rightLabel->GetComponent<Recorder>()->number, 5);
  EXPECT_EQ(rightLabel->GetComponent<Recorder>()->label, "hi") << "fields not overridden stay";
  // The label's parent is "panel" in the prefab, yet that object was renamed by the instance. The
  // link must follow the copied object and not its old name.
  EXPECT_EQ(rightLabel->GetTransform().Parent(), &engine.Find("RightPanel")->GetTransform());
  // Each instance's reference points into its own copy.
  EXPECT_EQ(engine.Find("RightPanel")->GetComponent<Recorder>()->target, rightLabel);
  // The path used by an object outside the prefab leads to the same object as the panel's own
  // inner reference.
  EXPECT_EQ(engine.Find("User")->GetComponent<Recorder>()->target, rightLabel);
}

// A misspelt inner id must be reported, with the nearest real id suggested. Ignoring it would
// leave the prefab's own values in place without a word.
TEST_F(Prefabs, AnOverrideOfAnUnknownInnerIdIsAnError) {
  const std::string errors =
      ErrorsOf(R"({"objects":[{"prefab":"Panel","id":"p","overrides":{"lable":{"name":"x"}}}]})");
  EXPECT_NE(errors.find("override \"lable\": prefab \"Panel\" has no object with that id (did you mean \"label\"?)"),
            std::string::npos)
      << errors;
}

}  // namespace
}  // namespace tb::test
