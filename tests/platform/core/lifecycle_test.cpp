// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "test_components.h"
#include "test_scenes.h"

namespace tb::test {
namespace {

// Drives an engine through small scenes written as inline JSON and checks when object hooks run,
// when destruction and loading take effect, and what Find and id references return. Recorder
// components leave "name:event" entries in a journal shared by the tests, which the fixture clears
// before a test starts. A test loads a scene, runs frames of a chosen length, then compares
// positions or counts in the journal. Destroy and scene::Load only make a request, so a frame has
// to run before their effect is checked.
const char* kTwoRecorders = R"({"objects":[
  {"id":"a","name":"A","components":[{"type":"Recorder"}]},
  {"id":"b","name":"B","components":[{"type":"Recorder"}]}]})";

// A missing entry gives the journal's size, which is greater than any real position. A "less than"
// check therefore fails when its left entry is missing, but not when only its right one is.
size_t IndexOf(const std::vector<std::string>& journal, const std::string& entry) {
  return static_cast<size_t>(std::find(journal.begin(), journal.end(), entry) - journal.begin());
}

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  Engine engine;
};

TEST_F(Lifecycle, EveryCreationHookBeforeAnyFirstFrameAndFirstFramesBeforeStepsAndTicks) {
  LoadInline(engine, "One", kTwoRecorders);
  engine.RunFrame(0.02);  // exactly one physics step
  const auto& j = Journal();
  // B is created last and A is the first object in the scene, so this pair covers the whole
  // creation phase against the start of the first frames.
  ASSERT_LT(IndexOf(j, "B:create"), IndexOf(j, "A:first"));
  EXPECT_LT(IndexOf(j, "A:first"), IndexOf(j, "A:step"));
  EXPECT_LT(IndexOf(j, "B:first"), IndexOf(j, "A:step"));
  EXPECT_LT(IndexOf(j, "A:step"), IndexOf(j, "A:tick"));
  EXPECT_EQ(std::count(j.begin(), j.end(), "A:first"), 1);
}

TEST_F(Lifecycle, DestructionAndLoadingWaitForTheEndOfTheFrame) {
  LoadInline(engine, "One", kTwoRecorders);
  engine.RunFrame(1.0 / 60);
  GameObject* a = engine.Find("A");
  ASSERT_TRUE(a);
  scene::Destroy(*a);
  EXPECT_EQ(engine.Find("A"), nullptr) << "a dying object is no longer found";
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "A:destroy"), 0) << "still alive until the frame ends";
  // The request was made between frames, so the end of this frame is the first point at which the
  // destroy hook may run.
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "A:destroy"), 1);

  scene::Load("Missing");  // an unknown scene keeps the current one
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(engine.ActiveSceneName(), "One");
  EXPECT_TRUE(engine.Find("B"));
}

TEST_F(Lifecycle, HiddenParentHidesChildrenAndFindSeesActiveObjectsOnly) {
  LoadInline(engine, "Tree", R"({"objects":[
    {"id":"panel","name":"Panel","children":[{"id":"btn","name":"Button"}]}]})");
  // The pointer is kept because Find no longer returns the panel once it is inactive, and it is
  // needed to switch the panel on again.
  GameObject* panel = engine.Find("Panel");
  ASSERT_TRUE(panel && engine.Find("Button"));
  panel->SetActive(false);
  EXPECT_EQ(engine.Find("Button"), nullptr);
  panel->SetActive(true);
  EXPECT_TRUE(engine.Find("Button"));
}

TEST_F(Lifecycle, PersistentSingleInstanceSurvivesALoadAndItsDuplicateRemovesItself) {
  // The instance pointer is static and outlives a test's engine, so it has to be null for the
  // Keeper loaded here to claim it.
  Keeper::instance = nullptr;
  const std::string withKeeper = R"({"objects":[{"id":"k","name":"Keeper","components":[{"type":"Keeper"}]},
                                                {"id":"r","name":"R","components":[{"type":"Recorder"}]}]})";
  LoadInline(engine, "First", withKeeper);
  Keeper* first = Keeper::instance;
  ASSERT_TRUE(first);
  engine.RunFrame(1.0 / 60);
  // The same JSON again: the second scene brings its own Keeper while the first one is still
  // alive.
  LoadInline(engine, "Second", withKeeper);
  EXPECT_EQ(Keeper::instance, first);
  int keepers = 0;
  // Counts over the whole object list, since Find would return one object and could not show a
  // second.
  for (const auto& object : engine.Objects()) keepers += object->GetComponent<Keeper>() != nullptr;
  EXPECT_EQ(keepers, 1) << "the copy is gone before its first frame";
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Keeper:keeper-first"), 1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Keeper:duplicate"), 1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "R:destroy"), 1) << "the first scene's objects went";
  // The engine and its Keeper go with the fixture, and the static pointer must not be left
  // pointing at them.
  Keeper::instance = nullptr;
}

TEST_F(Lifecycle, ReferencesResolveByIdIncludingComponents) {
  // A refers to b, which comes later in the list, so references can only be resolved once the
  // objects exist. "peer" is given both ways: "b" is an object id and yields the Recorder on it,
  // "recA" is the id of a component.
  LoadInline(engine, "Refs", R"({"objects":[
    {"id":"a","name":"A","components":[{"type":"Recorder","id":"recA","target":"b","peer":"b","values":[1,2.5]}]},
    {"id":"b","name":"B","components":[{"type":"Recorder","number":7,"peer":"recA"}]}]})");
  auto* a = engine.Find("A")->GetComponent<Recorder>();
  auto* b = engine.Find("B")->GetComponent<Recorder>();
  EXPECT_EQ(a->target, engine.Find("B"));
  EXPECT_EQ(a->peer, b);
  EXPECT_EQ(b->peer, a);
  EXPECT_EQ(b->number, 7);
  EXPECT_EQ(a->values, (std::vector<float>{1, 2.5f}));
}

}  // namespace
}  // namespace tb::test
