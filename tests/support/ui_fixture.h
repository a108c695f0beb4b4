// SPDX-License-Identifier: MIT
// A headless engine with input and UI, a pointer the test moves by hand, and inline scenes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input_device.h"
#include "platform/input/input_system.h"
#include "platform/input/screen.h"
#include "platform/scene/scene_data.h"
#include "platform/ui/ui.h"

namespace tb::test {

class PointerSource : public input::InputSource {
 public:
  void Press(Vec2 at) { queue_.push_back({true, at}); }
  void Release(Vec2 at) { queue_.push_back({false, at}); }
  void Poll(input::InputDevice& device, const input::InputFrame&) override {
    for (const auto& t : queue_) t.down ? device.PointerDown(t.position) : device.PointerUp(t.position);
    queue_.clear();
  }

 private:
  std::vector<input::PointerTransition> queue_;
};

// The load errors of a scene, joined by newlines (empty when it loads).
inline std::string SceneErrors(const std::string& json) {
  std::vector<std::string> errors;
  auto data = ParseSceneText(json, "ui.json", "Ui", errors);
  std::string joined;
  for (const auto& e : errors) joined += e + "\n";
  return data ? std::string() : joined;
}

class UiScene : public ::testing::Test {
 protected:
  void SetUp() override {
    screen::SetSize(screen::kHeadlessWidth, screen::kHeadlessHeight);
    input.SetSource(&pointer);
    engine.AddSystem(&input);
    engine.AddSystem(&ui);
  }
  void TearDown() override {
    engine.RemoveSystem(&ui);
    engine.RemoveSystem(&input);
    screen::SetSize(screen::kHeadlessWidth, screen::kHeadlessHeight);
  }
  void Load(const std::string& json) {
    std::vector<std::string> errors;
    auto data = ParseSceneText(json, "ui.json", "Ui", errors);
    ASSERT_TRUE(data) << (errors.empty() ? "" : errors.front());
    ASSERT_EQ(engine.LoadSceneNow(*data), "");
  }
  void Frame() { engine.RunFrame(1.0 / 60); }
  // A full click: press in one frame, release in the next.
  void ClickAt(Vec2 down, Vec2 up) {
    pointer.Press(down);
    Frame();
    pointer.Release(up);
    Frame();
  }
  // The screen point (top-left origin) at the centre of the named object's rectangle.
  Vec2 CenterOf(const std::string& name) {
    GameObject* object = engine.Find(name);
    EXPECT_TRUE(object) << name;
    const UiRect r = object->GetComponent<RectTransform>()->WorldRect();
    const float scale = Canvas::Of(*object).Scale();
    return {r.Center().x * scale, static_cast<float>(screen::Height()) - r.Center().y * scale};
  }
  template <class T>
  T* Get(const std::string& name) {
    GameObject* object = engine.Find(name);
    return object ? object->GetComponent<T>() : nullptr;
  }

  // Systems first: the engine (declared last) goes first and takes the scene with it.
  input::InputSystem input;
  ui::UiSystem ui;
  PointerSource pointer;
  Engine engine;
};

}  // namespace tb::test
