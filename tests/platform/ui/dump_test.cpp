// SPDX-License-Identifier: MIT
// What the state dumps of `tiltball sim --watch` show of the UI: the values code set at run time.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/reflection.h"
#include "ui_fixture.h"

namespace tb::test {
namespace {

using UiDump = UiScene;

// Checks that values set by code come out when a component's fields are dumped as JSON. DumpField
// finds the field by name in the component's type information and runs its dump function, the same
// route for each kind of component in the table. A field that is missing or has no dump function
// records a failure and yields null JSON.
nlohmann::json DumpField(const Component& component, const std::string& field) {
  const FieldInfo* info = component.Type().FindField(field);
  // ASSERT_TRUE would need a function returning void, so the condition is tested again before the
  // call.
  EXPECT_TRUE(info && info->dump) << component.Type().name << "." << field << " is not in the dumps";
  nlohmann::json out;
  if (info && info->dump) info->dump(component, out);
  return out;
}

TEST_F(UiDump, AnchorsColoursTextInteractableAndSliderValueShowAsCodeLeftThem) {
  Load(R"({"objects":[{"id":"b","name":"Btn","components":[{"type":"RectTransform"},{"type":"Image"},
      {"type":"Button"},{"type":"Slider"}],"children":[
      {"id":"l","name":"Label","components":[{"type":"RectTransform"},{"type":"Text","text":"Start"}]}]}]})");
  Get<RectTransform>("Btn")->SetAnchors({0, 0.25f}, {1, 0.75f});
  Get<Image>("Btn")->color = {1, 0, 0, 0.5f};
  Get<Image>("Btn")->enabled = false;
  Get<Button>("Btn")->interactable = false;
  // 0.4 has no exact binary form, so the table expects 0.4f and not 0.4.
  Get<Slider>("Btn")->SetValue(0.4f);
  Get<Text>("Label")->text = "ステージ 3";
  Frame();
  struct Case {
    Component* component;
    const char* field;
    nlohmann::json expected;
  };
  const Case cases[] = {
      {Get<RectTransform>("Btn"), "anchorMin", {0.0, 0.25}},
      {Get<RectTransform>("Btn"), "anchorMax", {1.0, 0.75}},
      {Get<Image>("Btn"), "color", {1.0, 0.0, 0.0, 0.5}},
      {Get<Image>("Btn"), "enabled", false},
      {Get<Button>("Btn"), "interactable", false},
      {Get<Slider>("Btn"), "value", 0.4f},
      {Get<Text>("Label"), "text", "ステージ 3"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.component) << c.field;
    EXPECT_EQ(DumpField(*c.component, c.field), c.expected) << c.component->Type().name << "." << c.field;
  }
}

}  // namespace
}  // namespace tb::test
