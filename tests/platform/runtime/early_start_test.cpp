// SPDX-License-Identifier: MIT
// The early start: which pictures a scene's first frame draws (and so are decoded ahead), and the
// workers it starts, joined when it ends however far they got.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/early_start.h"
#include "platform/scene/scene_data.h"
#include "platform/ui/early_pictures.h"
#include "render_test_support.h"

namespace tb {
namespace {

using render_test::TempAssets;

// Full path of an asset as a string, the form in which FirstFramePictures lists its pictures.
std::string Under(const TempAssets& assets, const std::string& relative) { return (assets.Path() / relative).string(); }

TEST(EarlyStart, TheFirstFramesPicturesAreTheSkyFolderAndTheSpritesOfObjectsThatShowAndEveryClipLoads) {
  TempAssets assets;
  for (const char* face : {"px", "nx", "py", "ny", "pz", "nz"}) {
    assets.WritePicture(std::string("skies/FolderSky/") + face + ".png", 4, 4, Color::Blue());
  }
  for (const char* sprite : {"Shown", "Twice", "HiddenSelf", "HiddenParent", "Child"}) {
    assets.WritePicture(std::string("ui/") + sprite + ".png", 4, 4, Color::White());
  }
  // The content is not real audio: the test only collects the clip's name, so nothing has to
  // decode it.
  assets.Write("sounds/click.wav", "not looked at");
  // Makes the JSON of one UI object with an Image. `rest` is pasted in right after the name, so it
  // must begin with a comma, as in `,"active":false`; left empty, the object is active.
  auto image = [](const char* id, const char* sprite, const char* rest = "") {
    return std::string(R"({"id":")") + id + R"(","name":")" + id + R"(")" + rest +
           R"(,"components":[{"type":"RectTransform"},{"type":"Image","sprite":"ui/)" + sprite + R"(.png"}]})";
  };
  const std::string scene = R"({"objects":[
    {"id":"settings","name":"Settings","components":[{"type":"RenderSettings","sky":"FolderSky"}]},
    {"id":"click","name":"Click","components":[{"type":"AudioOutput","clip":"sounds/click.wav"}]},
    {"id":"canvas","name":"Canvas","components":[{"type":"Canvas"}],"children":[)" +
                            image("shown", "Shown") + "," + image("again", "Twice") + "," + image("twice", "Twice") +
                            "," + image("hiddenSelf", "HiddenSelf", R"(,"active":false)") + "," +
                            R"({"id":"panel","name":"Panel","active":false,"components":[{"type":"RectTransform"}],
       "children":[)" + image("inHidden", "HiddenParent") +
                            R"(]},
      {"id":"group","name":"Group","components":[{"type":"RectTransform"}],"children":[)" +
                            image("child", "Child") + "]}]}]}";
  assets.Write("scenes/Pictures.json", scene);
  std::vector<std::string> errors;
  const auto data = ParseSceneFile(assets.Path() / "scenes/Pictures.json", "Pictures", errors);
  ASSERT_TRUE(data) << (errors.empty() ? "" : errors[0]);

  // The order matters, as whole vectors are compared: the sky's six faces first, then the sprites
  // in the order the scene lists their objects. "Twice" is used by two objects but keeps only its
  // first place, and "Child" counts because its parent group is active.
  const std::vector<std::string> expected = {Under(assets, "skies/FolderSky/px.png"),
                                             Under(assets, "skies/FolderSky/nx.png"),
                                             Under(assets, "skies/FolderSky/py.png"),
                                             Under(assets, "skies/FolderSky/ny.png"),
                                             Under(assets, "skies/FolderSky/pz.png"),
                                             Under(assets, "skies/FolderSky/nz.png"),
                                             Under(assets, "ui/Shown.png"),
                                             Under(assets, "ui/Twice.png"),
                                             Under(assets, "ui/Child.png")};
  EXPECT_EQ(FirstFramePictures(*data), expected)
      << "faces in cube order, each sprite once, none of a hidden object or of one below a hidden parent";
  // Unlike the pictures, clips are listed by the name written in the scene, not by full path.
  EXPECT_EQ(SceneSounds(*data), std::vector<std::string>{"sounds/click.wav"}) << "clips load with the scene";
}

TEST(EarlyStart, ASkyThatIsNotAFolderOfFacesIsLeftToItsLoader) {
  TempAssets assets;
  assets.WritePicture("skies/Listed/a.png", 4, 4, Color::Blue());
  assets.Write("skies/Listed.json", R"({"faces":["a.png","a.png","a.png","a.png","a.png","a.png"]})");
  assets.Write("materials/Plain.json", R"({"color":[1,0,0,1]})");
  // Three skies that are not a folder of px..nz files: one with a JSON list of faces, one that is
  // only a material, and one that does not exist. Each must give an empty list and still parse
  // without trouble.
  for (const char* sky : {"Listed", "Plain", "Missing"}) {
    const std::string scene =
        std::string(R"({"objects":[{"id":"s","name":"S","components":[{"type":"RenderSettings","sky":")") + sky +
        R"("}]}]})";
    std::vector<std::string> errors;
    const auto data = ParseSceneText(scene, "inline.json", "Inline", errors);
    ASSERT_TRUE(data) << sky;
    EXPECT_TRUE(FirstFramePictures(*data).empty()) << sky;
  }
}

TEST(EarlyStart, EndingAtOnceJoinsTheWorkersAndFreesEveryPicture) {
  TempAssets assets;
  std::string objects;
  // Twelve pictures of 256 x 256 give the decode workers enough to do that ending early can catch
  // them in the middle.
  for (int i = 0; i < 12; ++i) {
    const std::string name = "ui/Many" + std::to_string(i) + ".png";
    assets.WritePicture(name, 256, 256, Color::White());
    objects += std::string(i ? "," : "") + R"({"id":"i)" + std::to_string(i) + R"(","name":"I","components":[)" +
               R"({"type":"RectTransform"},{"type":"Image","sprite":")" + name + R"("}]})";
  }
  assets.Write("scenes/Many.json",
               R"({"objects":[{"id":"c","name":"C","components":[{"type":"Canvas"}],"children":[)" + objects + "]}]}");
  // Each round ends the early start at a later point. Round 0 ends it right after construction,
  // perhaps while the scene is still being parsed; round 1 after TakeScene, with decodes possibly
  // under way; round 2 when all twelve pictures are decoded and none has been taken.
  for (int round = 0; round < 3; ++round) {
    {
      EarlyStart early("Many");
      if (round >= 1) {
        EXPECT_TRUE(early.TakeScene()) << "parsed, and the decodes started";
      }
      if (round == 2) {
        // Without this wait the count would depend on how fast the workers are. After it, exactly
        // 12 must be pending, one for each Image in the scene.
        early_pictures::WaitUntilDecoded();
        EXPECT_EQ(early_pictures::Pending(), 12u) << "decoded, waiting to be taken";
      }
    }  // ends here: parse thread and decode workers joined, whatever they were doing
    // The pending pictures are reached through free functions, not through the EarlyStart object,
    // so they could outlive it. Zero here shows that its end cleared them, and that the next round
    // starts from nothing.
    EXPECT_EQ(early_pictures::Pending(), 0u) << "round " << round;
  }
  // An unknown scene name is not an error at this point: construction succeeds and TakeScene
  // simply comes back empty.
  EarlyStart missing("NoSuchScene");
  EXPECT_FALSE(missing.TakeScene()) << "the load reports a missing scene itself";
}

}  // namespace
}  // namespace tb
