// SPDX-License-Identifier: MIT
// Presses through the real pointer path: input device -> UI system -> button bindings.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "ui_fixture.h"
#include "ui_probe.h"

namespace tb::test {
namespace {

// Two buttons side by side, a switched-off one, a hidden panel holding a button, and an
// overlay that can cover the first button. Later siblings draw on top.
const char* kMenu = R"({"objects":[
  {"id":"canvas","name":"Canvas","components":[{"type":"Canvas"},{"type":"UiProbe","id":"probe"}],"children":[
    {"id":"a","name":"ButtonA","components":[
      {"type":"RectTransform","anchoredPosition":[-300,0],"sizeDelta":[200,100]},{"type":"Image"},
      {"type":"Button","onClick":[{"target":"canvas","component":"UiProbe","operation":"Hit"}]}],"children":[
      {"id":"label","name":"LabelA","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
        "sizeDelta":[0,0]},{"type":"Text","text":"A"}]}]},
    {"id":"b","name":"ButtonB","components":[
      {"type":"RectTransform","anchoredPosition":[300,0],"sizeDelta":[200,100]},{"type":"Image"},
      {"type":"Button","onClick":[{"target":"canvas","component":"UiProbe","operation":"Hit"},
                                  {"target":"canvas","component":"UiProbe","operation":"Hit"}]}]},
    {"id":"off","name":"LockedButton","components":[
      {"type":"RectTransform","anchoredPosition":[0,-400],"sizeDelta":[200,100]},{"type":"Image"},
      {"type":"Button","interactable":false,"onClick":[{"target":"canvas","component":"UiProbe","operation":"Hit"}]}]},
    {"id":"hidden","name":"HiddenPanel","active":false,"components":[
      {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},{"type":"Image"}],"children":[
      {"id":"inner","name":"InnerButton","components":[
        {"type":"RectTransform","anchoredPosition":[0,400],"sizeDelta":[200,100]},{"type":"Image"},
        {"type":"Button","onClick":[{"target":"canvas","component":"UiProbe","operation":"Hit"}]}]}]},
    {"id":"overlay","name":"Overlay","active":false,"components":[
      {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[0.5,1],"sizeDelta":[0,0]},
      {"type":"Image","color":[0,0,0,0]}]}]}]})";

// Shared set-up for the pointer tests: the menu is loaded and run for one frame, then presses go
// in through the fixture and come out as the hit count on the canvas's UiProbe. The Hit bindings
// in the menu all target that one probe, so the count says how many bindings ran, not which button
// ran them.
class Pointer : public UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    Load(kMenu);
    Frame();
    // Looked up in the scene just loaded, so a test that loads another scene must not go on
    // reading this pointer.
    probe = Get<UiProbe>("Canvas");
  }
  UiProbe* probe = nullptr;
};

TEST_F(Pointer, AClickNeedsPressAndReleaseOverTheSameButton) {
  struct Case {
    const char* name;
    const char* down;  // object pressed (null: empty screen)
    const char* up;
    // Bindings run, not clicks: one click on B counts 2 because its onClick lists Hit twice.
    int hits;
  };
  const Case cases[] = {
      {"press and release on A", "ButtonA", "ButtonA", 1},
      {"press on A, release on B", "ButtonA", "ButtonB", 0},
      {"press outside, release on A", nullptr, "ButtonA", 0},
      {"press on A, release outside", "ButtonA", nullptr, 0},
      {"press on A's label: the button below gets it", "LabelA", "LabelA", 1},
      {"B runs both of its bindings", "ButtonB", "ButtonB", 2},
  };
  // Clear of the menu's buttons: A spans x 140 to 340 and B 740 to 940 around the centre line at y
  // 960, while the locked button sits lower down.
  const Vec2 empty{540, 100};
  for (const Case& c : cases) {
    // The cases share one scene and one probe. Without the reset the label case would read 2, its
    // own hit plus the one from the first case.
    probe->hits = 0;
    ClickAt(c.down ? CenterOf(c.down) : empty, c.up ? CenterOf(c.up) : empty);
    EXPECT_EQ(probe->hits, c.hits) << c.name;
  }
}

TEST_F(Pointer, NothingFiresOnTheFrameOfThePressOnlyOnTheRelease) {
  pointer.Press(CenterOf("ButtonA"));
  Frame();
  EXPECT_EQ(probe->hits, 0);
  // The pressed state shows at once although the action waits, so a button can look held before
  // anything has run.
  EXPECT_TRUE(Get<Button>("ButtonA")->IsPressed());
  Frame();
  EXPECT_EQ(probe->hits, 0) << "held";
  pointer.Release(CenterOf("ButtonA"));
  Frame();
  EXPECT_EQ(probe->hits, 1);
  EXPECT_FALSE(Get<Button>("ButtonA")->IsPressed());
}

// Both events are queued before a frame runs. The press takes the first frame and the release the
// second, so a quick tap is delayed by a frame rather than lost.
TEST_F(Pointer, ATapInsideOneFrameClicksInTheNextFrameApartFromItsPress) {
  pointer.Press(CenterOf("ButtonA"));
  pointer.Release(CenterOf("ButtonA"));
  Frame();
  EXPECT_EQ(probe->hits, 0) << "the frame in which the press went down";
  Frame();
  EXPECT_EQ(probe->hits, 1);
}

TEST_F(Pointer, SwitchedOffAndHiddenButtonsIgnorePresses) {
  // Pointer y runs down from the top while anchoredPosition y runs up from the centre, hence the
  // flip: 400 above the centre is 1360 from the bottom, which is 560 from the top.
  const Vec2 inner = {540, 1920 - (960 + 400)};  // where the hidden panel's button would be
  ClickAt(CenterOf("LockedButton"), CenterOf("LockedButton"));
  ClickAt(inner, inner);
  EXPECT_EQ(probe->hits, 0);
  EXPECT_FALSE(ui::Click("LockedButton"));
  EXPECT_FALSE(ui::Click("InnerButton")) << "a hidden object is not found by name";

  Get<Button>("LockedButton")->interactable = true;
  EXPECT_TRUE(ui::Click("LockedButton"));
  EXPECT_EQ(probe->hits, 1) << "switched on, it clicks";
  // A walk over the object list, because looking up by name skips hidden objects.
  for (const auto& object : engine.Objects()) {
    if (object->Name() == "HiddenPanel") object->SetActive(true);
  }
  ClickAt(inner, inner);
  EXPECT_EQ(probe->hits, 2) << "shown, the panel's button takes presses";
  // HiddenPanel comes after LockedButton among the canvas's children and its image fills the
  // screen, so the click is refused although the button is interactable by now.
  EXPECT_FALSE(ui::Click("LockedButton")) << "and the full-screen panel now covers the other button";
}

// The overlay's anchors cover the left half, x 0 to 540, which takes in A but not B. Its image has
// alpha 0, so what decides is drawing order and raycastTarget, not visibility.
TEST_F(Pointer, TheTopmostElementTakesThePressEvenWhenTransparent) {
  for (const auto& object : engine.Objects()) {
    if (object->Name() == "Overlay") object->SetActive(true);
  }
  ClickAt(CenterOf("ButtonA"), CenterOf("ButtonA"));
  EXPECT_EQ(probe->hits, 0) << "the overlay covers A";
  EXPECT_EQ(ui::Pick(CenterOf("ButtonA")), engine.Find("Overlay"));
  EXPECT_FALSE(ui::Click("ButtonA"));
  ClickAt(CenterOf("ButtonB"), CenterOf("ButtonB"));
  EXPECT_EQ(probe->hits, 2) << "B lies outside the overlay";
  // An image that does not take presses lets them through.
  Get<Image>("Overlay")->raycastTarget = false;
  EXPECT_TRUE(ui::Click("ButtonA"));
}

TEST_F(Pointer, AnActionThatHidesItsOwnButtonRunsOnce) {
  // Kept from before the click, since the hidden button can no longer be found by name afterwards.
  GameObject* b = engine.Find("ButtonB");
  auto& probeOnB = b->AddComponent<UiProbe>();
  // Appended after the two Hit bindings, so hiding comes last. The count of 2 shows that both
  // earlier bindings ran, and ran once: a second run would make it 4.
  Get<Button>("ButtonB")->onClick.push_back({b->GetHandle(), "ButtonB", "UiProbe", "HideSelf"});
  EXPECT_TRUE(ui::Click("ButtonB"));
  EXPECT_FALSE(b->ActiveSelf());
  EXPECT_FALSE(ui::Click("ButtonB"));
  EXPECT_EQ(probe->hits, 2);
  // HideSelf went to the probe on the button itself, while the Hit bindings kept their target on
  // the canvas.
  EXPECT_EQ(probeOnB.hits, 0);
}

TEST_F(Pointer, AnInteractableSliderFollowsThePointerAProgressBarDoesNot) {
  Load(R"({"objects":[{"id":"s","name":"Bar","components":[
      {"type":"RectTransform","sizeDelta":[1000,50]},{"type":"Image"},{"type":"Slider","value":0.25,"fillRect":"fill"}],
      "children":[{"id":"fill","name":"Fill","components":[{"type":"RectTransform","sizeDelta":[0,0]},
        {"type":"Image"}]}]}]})");
  Frame();
  EXPECT_FLOAT_EQ(Get<RectTransform>("Fill")->WorldRect().Width(), 250.0f) << "the fill shows the value";
  const float y = CenterOf("Bar").y;
  // The bar is 1000 wide and centred on a 1080 screen, so it spans x 40 to 1040. A slider that
  // followed the pointer would read (790 - 40) / 1000 = 0.75 here.
  ClickAt({790, y}, {790, y});
  EXPECT_FLOAT_EQ(Get<Slider>("Bar")->value, 0.25f) << "not draggable unless set";
  Get<Slider>("Bar")->interactable = true;
  pointer.Press({290, y});
  Frame();
  EXPECT_NEAR(Get<Slider>("Bar")->value, 0.25f, 1e-5f);
  // Far past the right edge, where the same sum gives 1.86. The slider still follows because the
  // press began on the bar.
  pointer.Release({1900, y});
  Frame();
  EXPECT_FLOAT_EQ(Get<Slider>("Bar")->value, 1.0f) << "clamped at the end";
}

// Each case breaks one part of a binding: operation, component type, target, component on the
// target, a left-out key, or the JSON shape.
TEST(PressBindings, AreCheckedWhenTheSceneLoads) {
  struct Case {
    const char* binding;
    // Only a part of the message, so the wording around it may change.
    const char* expected;
  };
  const Case cases[] = {
      {R"({"target":"p","component":"UiProbe","operation":"Hitt"})",
       "UiProbe has no operation \"Hitt\" (did you mean \"Hit\"?)"},
      {R"({"target":"p","component":"UiProb","operation":"Hit"})", "no component type \"UiProb\""},
      {R"({"target":"nobody","component":"UiProbe","operation":"Hit"})", "\"nobody\""},
      {R"({"target":"b","component":"UiProbe","operation":"Hit"})", "has no UiProbe component"},
      {R"({"target":"p","operation":"Hit"})", "missing \"component\""},
      {R"("p.UiProbe.Hit")", "a press binding is"},
  };
  for (const Case& c : cases) {
    // Object b exists but carries no UiProbe, which separates "has no UiProbe component" from the
    // unknown target "nobody".
    const std::string scene = std::string(R"({"objects":[{"id":"p","name":"P","components":[{"type":"UiProbe"}]},
      {"id":"b","name":"B","components":[{"type":"RectTransform"},{"type":"Button","onClick":[)") +
                              c.binding + "]}]}]}";
    const std::string errors = SceneErrors(scene);
    EXPECT_NE(errors.find(c.expected), std::string::npos) << "got: " << errors;
    EXPECT_NE(errors.find("onClick"), std::string::npos) << "names the field: " << errors;
  }
}

}  // namespace
}  // namespace tb::test
