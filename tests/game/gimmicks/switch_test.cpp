// SPDX-License-Identifier: MIT
// Floor switches through their state tables, driven by a ball in the switch's trigger volume or by
// the reports the physics would send.
#include <string>
#include <vector>

#include "gimmick_stage.h"
#include "gimmicks/button_on_off.h"
#include "platform/core/assets.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace tb::test {
namespace {

using Event = Engine::ContactEvent;

// These tests build small JSON scenes from text helpers, load them through the fixture and watch a
// switch's two flags, buttonOnOff and buttonStay, together with its emission colour. The latching
// and shared-material tests place a ball inside or outside the trigger box and run frames, so the
// physics produces the events. The other two park the ball far away and send each event with
// Report, after one frame has let the switch find its renderer. The shared-material test also
// changes the asset roots and the material cache, which outlive a scene.
constexpr Color kUnlit{0.2f, 0.05f, 0.05f, 1.0f};  // the switch asset's glow before any press

// The box is 1 high and centred at y -0.5, so its top face lies at y 0, level with the base of a
// switch placed at height 0.
std::string Floor() {
  return R"({"id":"floor","name":"Floor","tag":"Floor","position":[0,-0.5,0],
             "components":[{"type":"BoxCollider","size":[20,1,20]}]})";
}

// The name doubles as the object's id, so it must be unique within a scene, and it goes into the
// JSON unescaped. The trigger is 0.6 high with its centre 0.3 up, so it spans p.y to p.y + 0.6 and
// reaches 0.6 to each side in x and z; a ball centred at height 0.5 over the switch is inside it.
std::string Switch(const std::string& name, const std::string& tag, bool stay, Vec3 p) {
  return R"({"id":")" + name + R"(","name":")" + name + R"(","tag":")" + tag + R"(","position":[)" +
         std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + R"(],
    "components":[{"type":"MeshRenderer","mesh":"cylinder","emissionColor":[0.2,0.05,0.05,1]},
                  {"type":"BoxCollider","isTrigger":true,"size":[1.2,0.6,1.2],"center":[0,0.3,0]},
                  {"type":"ButtonOnOff","stay":)" +
         (stay ? "true" : "false") + "}]}";
}

// The comma goes before every object but the first, so one object, several or none all give valid
// JSON.
std::string Scene(std::initializer_list<std::string> objects) {
  std::string json = R"({"objects":[)";
  bool first = true;
  for (const auto& object : objects) {
    json += (first ? "" : ",") + object;
    first = false;
  }
  return json + "]}";
}

class Switches : public GimmickStage {
 protected:
  Color Glow(std::string_view name) { return Get<MeshRenderer>(name).GetColor(Material::kEmissionColor); }
};

TEST_F(Switches, LatchingSwitchStaysPressedAndLitAfterTheBallLeaves) {
  Load(Scene({Floor(), Switch("Switch", "RedButton", false, {0, 0, 0}), Ball({0, 0.5f, 0})}));
  auto& button = Get<ButtonOnOff>("Switch");
  EXPECT_EQ(Glow("Switch"), kUnlit);

  Frames(1);
  EXPECT_TRUE(button.buttonOnOff) << "the ball's entry presses it";
  EXPECT_FALSE(button.buttonStay);
  EXPECT_EQ(Glow("Switch"), Color::Red());

  // At x 6 the ball is far beyond the trigger's 0.6 reach, so it really leaves. That exit is also
  // what makes the later move back to x 0 count as a new entry.
  Place("Player", {6, 0.5f, 0});
  Frames(5);
  EXPECT_TRUE(button.buttonOnOff) << "leaving changes nothing";
  EXPECT_FALSE(button.buttonStay);
  EXPECT_EQ(Glow("Switch"), Color::Red());

  button.buttonOnOff = false;  // what a one-way platform does at its end
  Frames(3);
  EXPECT_EQ(Glow("Switch"), Color::Red()) << "released by a platform, still lit";

  Place("Player", {0, 0.5f, 0});
  Frames(2);
  EXPECT_TRUE(button.buttonOnOff) << "entering again presses it again";
  EXPECT_FALSE(button.buttonStay);
}

TEST_F(Switches, HoldSwitchFollowsItsStateTable) {
  // The ball starts at x 10 and the crate at x -10, both 5 up and clear of the trigger, so only
  // the reported events can change the switch.
  Load(Scene({Switch("Switch", "RedButton", true, {0, 0, 0}), Ball({10, 5, 0}),
              R"({"id":"crate","name":"Crate","tag":"Box","position":[-10,5,0]})"}));
  Frames(1);  // first frame: the switch finds its renderer
  auto& button = Get<ButtonOnOff>("Switch");

  struct Row {
    Event event;
    const char* from;
    bool pressed;
    Color glow;
  };
  // The rows run in order on one switch and each builds on the state left by the row before, so
  // they cannot be reordered freely. Row 3, the ball's exit, turns the glow black rather than back
  // to kUnlit, and the entry in row 4 must leave it black.
  const std::vector<Row> table = {
      {Event::TriggerEnter, "Player", false, kUnlit},  // entry alone changes nothing
      {Event::TriggerStay, "Player", true, Color::Red()},    {Event::TriggerStay, "Player", true, Color::Red()},
      {Event::TriggerExit, "Player", false, Color::Black()}, {Event::TriggerEnter, "Player", false, Color::Black()},
      {Event::TriggerStay, "Crate", false, Color::Black()},  // only the ball presses
      {Event::TriggerStay, "Player", true, Color::Red()},    {Event::TriggerExit, "Crate", true, Color::Red()},
  };
  for (size_t i = 0; i < table.size(); ++i) {
    Report("Switch", table[i].event, table[i].from);
    EXPECT_EQ(button.buttonStay, table[i].pressed) << "row " << i;
    EXPECT_EQ(Glow("Switch"), table[i].glow) << "row " << i;
    EXPECT_FALSE(button.buttonOnOff) << "a hold switch never latches; row " << i;
  }
}

TEST_F(Switches, EachTagLightsInItsOwnColourAndOthersNever) {
  struct Row {
    const char* tag;
    Color lit;
    Color dark;
  };
  // The Floor row is the control: its tag has no colour of its own, so the glow must stay at
  // kUnlit through press and release while buttonStay still follows both.
  for (const Row& row : {Row{"RedButton", Color::Red(), Color::Black()},
                         Row{"BlueButton", Color::Blue(), Color::Black()}, Row{"Floor", kUnlit, kUnlit}}) {
    // Each row loads its own scene, so the switch is looked up again after the load rather than
    // kept from the row before.
    Load(Scene({Switch("Switch", row.tag, true, {0, 0, 0}), Ball({10, 5, 0})}));
    Frames(1);
    auto& button = Get<ButtonOnOff>("Switch");
    Report("Switch", Event::TriggerStay, "Player");
    EXPECT_TRUE(button.buttonStay) << row.tag << " presses whatever its colour";
    EXPECT_EQ(Glow("Switch"), row.lit) << row.tag;
    Report("Switch", Event::TriggerExit, "Player");
    EXPECT_FALSE(button.buttonStay) << row.tag;
    EXPECT_EQ(Glow("Switch"), row.dark) << row.tag;
  }
}

TEST_F(Switches, SwitchesBuiltFromOneMaterialLightIndependently) {
  const auto roots = assets::Roots();
  // The test data goes ahead of the normal roots, and the cache is cleared so that SwitchLamp is
  // loaded with these roots in force.
  auto withTestData = roots;
  withTestData.insert(withTestData.begin(), TILTBALL_TEST_DATA "/gimmicks");
  assets::SetRoots(withTestData);
  ClearMaterialCache();

  // Unlike Switch, this names a material asset and sets no emission colour, so both switches start
  // from the same shared material.
  auto fromAsset = [](std::string name, std::string tag, float x) {
    return R"({"id":")" + name + R"(","name":")" + name + R"(","tag":")" + tag + R"(","position":[)" +
           std::to_string(x) + R"(,0,0],"components":[{"type":"MeshRenderer","mesh":"cylinder","material":"SwitchLamp"},
      {"type":"BoxCollider","isTrigger":true,"size":[1.2,0.6,1.2],"center":[0,0.3,0]},{"type":"ButtonOnOff"}]})";
  };
  Load(Scene({Floor(), fromAsset("Red", "RedButton", 0), fromAsset("Blue", "BlueButton", 4), Ball({0, 0.5f, 0})}));
  const Color assetGlow = LoadMaterial("SwitchLamp")->emissionColor;
  // If the asset already glowed red, the checks below could not tell an untouched blue switch from
  // one lit by its neighbour.
  ASSERT_NE(assetGlow, Color::Red());

  Frames(2);
  EXPECT_TRUE(Get<ButtonOnOff>("Red").buttonOnOff);
  EXPECT_EQ(Glow("Red"), Color::Red());
  EXPECT_EQ(Glow("Blue"), assetGlow) << "the blue switch's own material is untouched";
  EXPECT_EQ(LoadMaterial("SwitchLamp")->emissionColor, assetGlow) << "so is the shared asset";

  // The blue trigger spans x 3.4 to 4.6, so the ball at 0 pressed only red, and at 4 it presses
  // only blue.
  Place("Player", {4, 0.5f, 0});
  Frames(2);
  EXPECT_EQ(Glow("Blue"), Color::Blue());
  EXPECT_EQ(Glow("Red"), Color::Red());

  assets::SetRoots(roots);
  ClearMaterialCache();
}

}  // namespace
}  // namespace tb::test
