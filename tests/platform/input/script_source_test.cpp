// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_device.h"
#include "platform/input/input_system.h"
#include "platform/input/script_source.h"

namespace tb::input {
namespace {

// Checks that scripted input, written as one JSON object per line, is parsed and replayed on the
// frames it names. The ScriptRun tests hand the parsed source to an InputSystem registered with an
// Engine, then read the game-facing input functions after each RunFrame. The ScriptParse tests
// leave the engine out and look at the parsed source, or at the error text, directly. Parse fails
// the running test with the parser's message but still returns the null pointer, so a caller that
// goes on to use the source has to check it.
std::unique_ptr<ScriptSource> Parse(std::string_view text) {
  std::string error;
  auto source = ScriptSource::FromText(text, "input.jsonl", error);
  EXPECT_TRUE(source) << error;
  return source;
}

class ScriptRun : public ::testing::Test {
 protected:
  void Start(std::string_view text) {
    source = Parse(text);
    input.SetSource(source.get());
    engine.AddSystem(&input);
  }
  // The engine is declared first and so is destroyed last. Removing the system here keeps it from
  // holding a pointer to an InputSystem that is already gone.
  void TearDown() override { engine.RemoveSystem(&input); }
  long Frame() {
    engine.RunFrame(1.0 / 60);
    return engine.FrameCount();
  }
  Engine engine;
  InputSystem input;
  std::unique_ptr<ScriptSource> source;
};

TEST_F(ScriptRun, EachReadingTakesEffectOnExactlyTheFrameItNames) {
  Start(R"({"frame": 3, "accel": [0.2, -0.4, -0.9], "axes": {"Horizontal": 1}}
{"frame": 5, "axes": {"Horizontal": 0, "Vertical": -0.5}, "touch": 2})");
  // Frame runs in both the initialiser and the step, so the body sees the state left by frame f
  // itself. The loop ends by running frame 7 unchecked.
  for (long f = Frame(); f <= 6; f = Frame()) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const bool tilted = f >= 3;
    // A reading stays until a later line changes it: the line for frame 5 has no accel, yet the
    // tilt from frame 3 is still expected there.
    const Vec3 expected = tilted ? Vec3{0.2f, -0.4f, -0.9f} : kRestAcceleration;
    EXPECT_EQ(Acceleration(), expected);
    EXPECT_FLOAT_EQ(GetAxis("Horizontal"), f >= 3 && f < 5 ? 1.0f : 0.0f) << "script axes are not smoothed";
    EXPECT_FLOAT_EQ(GetAxis("Vertical"), f >= 5 ? -0.5f : 0.0f);
    EXPECT_EQ(TouchCount(), f >= 5 ? 2 : 0);
  }
}

TEST_F(ScriptRun, PointerPressAndReleaseGiveOneFrameEdgesAndTouchesHoldThePointer) {
  Start(R"({"frame": 2, "pointer": {"x": 100, "y": 200, "down": true}}
{"frame": 4, "pointer": {"x": 110, "y": 210, "down": false}}
{"frame": 6, "touch": 1}
{"frame": 7, "touch": 0})");
  struct Expect {
    bool held, down, up;
  };
  // Indexed by frame number, so row 0 is only padding. The press on frame 2 is an edge there and
  // merely held on 3; on frame 4 the button already reads as not held while the release edge
  // shows.
  const Expect expected[] = {{},
                             {false, false, false},
                             {true, true, false},
                             {true, false, false},
                             {false, false, true},
                             {false, false, false},
                             {true, true, false},
                             {false, false, true}};
  for (long f = Frame(); f <= 7; f = Frame()) {
    SCOPED_TRACE("frame " + std::to_string(f));
    EXPECT_EQ(GetMouseButton(0), expected[f].held);
    EXPECT_EQ(GetMouseButtonDown(0), expected[f].down);
    EXPECT_EQ(GetMouseButtonUp(0), expected[f].up);
    if (f == 2) {
      EXPECT_EQ(MousePosition(), (Vec2{100, 200}));
    }
  }
}

TEST_F(ScriptRun, ClicksAndPauseReportsAreListedOnTheirFrameOnly) {
  Start(R"({"frame": 2, "click": "PauseButton", "pause": true}
{"frame": 2, "click": "ResumeButton"}
{"frame": 4, "pause": false})");
  for (long f = Frame(); f <= 5; f = Frame()) {
    const auto actions = source->FrameActions();
    if (f == 2) {
      // Two lines may name the same frame. Their actions come in the order of the lines, and
      // within the first line the click comes before the pause.
      ASSERT_EQ(actions.size(), 3u);
      EXPECT_EQ(actions[0].objectName, "PauseButton");
      EXPECT_EQ(actions[1].kind, ScriptAction::Kind::Pause);
      EXPECT_TRUE(actions[1].paused);
      EXPECT_EQ(actions[2].objectName, "ResumeButton");
    } else if (f == 4) {
      ASSERT_EQ(actions.size(), 1u);
      EXPECT_FALSE(actions[0].paused);
    } else {
      EXPECT_TRUE(actions.empty()) << "frame " << f;
    }
  }
}

TEST(ScriptParse, LinesMayComeOutOfOrderAndSkipCommentsAndBlanks) {
  auto source = Parse("# warm-up\n\n{\"frame\": 9, \"touch\": 1}\r\n{\"frame\": 2, \"touch\": 3}\n");
  ASSERT_TRUE(source);
  // The highest frame in the text, not the one on the last line, which is 2.
  EXPECT_EQ(source->LastFrame(), 9);
  InputDevice device;
  source->Poll(device, {.frame = 2});
  EXPECT_EQ(device.TouchCount(), 3);
}

TEST(ScriptParse, BadLinesGiveAnErrorNamingTheLine) {
  struct Case {
    const char* text;
    const char* expected;  // part of the message
  };
  const Case cases[] = {
      {"{\"frame\": 1}\n{\"frame\": 2, \"acel\": [0,0,0]}",
       "input.jsonl:2: unknown key \"acel\" (did you mean \"accel\"?)"},
      {"{\"frame\": 1, \"accel\": [0, 1]}", "input.jsonl:1: \"accel\" must be [x, y, z]"},
      {"{\"touch\": 1}", "input.jsonl:1: missing \"frame\""},
      {"{\"frame\": -1}", "\"frame\" must be a whole number"},
      {"{\"frame\": 1.5}", "\"frame\" must be a whole number"},
      {"\n\n{\"frame\": 1,", "input.jsonl:3: not valid JSON"},
      {"{\"frame\": 1, \"axes\": {\"Jump\": 1}}", "unknown axis \"Jump\""},
      {"{\"frame\": 1, \"axes\": {\"Horizontal\": 2}}", "from -1 to 1"},
      {"{\"frame\": 1, \"pointer\": {\"x\": 1}}", "\"pointer\" must be"},
      {"{\"frame\": 1, \"pointer\": {\"x\": 1, \"y\": 2, \"down\": 1}}", "\"down\" must be true or false"},
      {"{\"frame\": 1, \"click\": \"\"}", "\"click\" must be the name"},
      {"{\"frame\": 1, \"pause\": \"yes\"}", "\"pause\" must be true"},
      {"[1, 2]", "each line is a JSON object"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ScriptSource::FromText(c.text, "input.jsonl", error)) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
  }
}

TEST(ScriptParse, AMissingFileIsAnErrorNamingIt) {
  std::string error;
  EXPECT_FALSE(ScriptSource::FromFile("/nonexistent/input.jsonl", error));
  EXPECT_NE(error.find("/nonexistent/input.jsonl"), std::string::npos);
}

}  // namespace
}  // namespace tb::input
