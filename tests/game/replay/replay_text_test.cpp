// SPDX-License-Identifier: MIT
// The replay text format: exact round trips, and refusals that name what is wrong.
#include <gtest/gtest.h>

#include <cstring>

#include "replay/replay_text.h"

namespace tb::replay {
namespace {

// Many of the values have no short exact decimal form, so a writer that rounds would be caught by
// the round trip. The refusal test also uses this replay, both as the text it damages and as the
// target that must stay unchanged.
Replay Sample() {
  Replay r;
  r.scene = "Stage3";
  r.sceneDigest = "0123456789abcdef";
  r.source = "play";
  r.clock = {12.345678901234567, 13.0000000001, 0.0123456789, 1.0f};
  r.screenWidth = 540;
  r.screenHeight = 960;
  // This is the float 0.6 written out with the digits of a double, and state values are compared
  // as text, so each digit has to survive.
  r.state = {{"Player.isGround", "true"}, {"Player.horizontalValue", "0.6000000238418579"}};
  r.pointerHeld = true;
  r.pointerStart = {270.5f, 480.25f};
  FrameInput f;
  f.pointer = r.pointerStart;
  // The frame is declared outside the loop, so a change stays in force for later frames: the two
  // touches set at frame 10 last through frame 49. The result mixes changed frames with stretches
  // of equal ones.
  for (int i = 0; i < 50; ++i) {
    f.seconds = i < 20 ? 1.0 / 60 : 0.0171234567891;
    // As a float, the first part is written as 0.033333335, the text the refusal test searches
    // for. Change one and the other has to follow.
    if (i == 5) f.accel = {0.1f / 3, -0.6f, -0.8f};
    if (i == 9) f.horizontal = 0.333333343f;
    if (i == 10) f.touches = 2;
    if (i == 11) f.buttons = 4;
    if (i == 12) f.pointer = {1.5f, 2.25f};
    r.frames.push_back(f);
  }
  // Two events share frame 3, so their order within a frame has to survive too. The click name
  // holds spaces and a percent sign and must come back unchanged.
  r.events = {{3, FrameEvent::Kind::PointerUp, {1, 2}, {}},
              {3, FrameEvent::Kind::PointerDown, {3, 4}, {}},
              {7, FrameEvent::Kind::Background, {}, {}},
              {8, FrameEvent::Kind::Foreground, {}, {}},
              {30, FrameEvent::Kind::Click, {}, "Main Camera 100%"}};
  r.outcome = Outcome::Goal;
  r.clearTime = 21.183333333333334;
  r.finalDigest = "fedcba9876543210";
  r.finalBall = {1.25f, 0.5f, -3.0f};
  return r;
}

// The doubles go through memcmp because == would accept 0.0 for -0.0. A new field in Replay needs
// a value in Sample and a line here, or the round trip will not notice its loss.
void ExpectSame(const Replay& a, const Replay& b) {
  EXPECT_EQ(a.scene, b.scene);
  EXPECT_EQ(a.sceneDigest, b.sceneDigest);
  EXPECT_EQ(a.source, b.source);
  // Bit for bit, not approximately.
  EXPECT_EQ(0, std::memcmp(&a.clock.gameTime, &b.clock.gameTime, sizeof(double)));
  EXPECT_EQ(0, std::memcmp(&a.clock.realTime, &b.clock.realTime, sizeof(double)));
  EXPECT_EQ(0, std::memcmp(&a.clock.accumulator, &b.clock.accumulator, sizeof(double)));
  EXPECT_EQ(a.clock.timeScale, b.clock.timeScale);
  EXPECT_EQ(a.screenWidth, b.screenWidth);
  EXPECT_EQ(a.screenHeight, b.screenHeight);
  EXPECT_EQ(a.state, b.state);
  EXPECT_EQ(a.pointerHeld, b.pointerHeld);
  EXPECT_EQ(a.pointerStart, b.pointerStart);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.events, b.events);
  EXPECT_EQ(a.outcome, b.outcome);
  EXPECT_EQ(0, std::memcmp(&a.clearTime, &b.clearTime, sizeof(double)));
  EXPECT_EQ(a.finalDigest, b.finalDigest);
  EXPECT_EQ(a.finalBall, b.finalBall);
}

TEST(ReplayText, RoundTripKeepsEveryBit) {
  const Replay original = Sample();
  const std::string text = ToText(original);
  Replay read;
  std::string error;
  ASSERT_TRUE(FromText(text, "run.replay", read, error)) << error;
  ExpectSame(original, read);
  // Writing the copy again must give the same text, which also covers anything ToText writes that
  // ExpectSame does not compare.
  EXPECT_EQ(ToText(read), text);
}

TEST(ReplayText, UnchangedFramesShareOneLine) {
  Replay r;
  r.scene = "Stage1";
  // The first frame counts as unchanged when it equals a default one, so all 600 frames fall into
  // a single run and the line says 600, not 599.
  r.frames.assign(600, FrameInput{});
  const std::string text = ToText(r);
  EXPECT_NE(text.find("\n=600\n"), std::string::npos) << text;
}

TEST(ReplayText, RefusesDamagedAndForeignFilesWithReasons) {
  const std::string good = ToText(Sample());
  std::string edited = good;
  // Replacing the five characters "a=0.0" with "a=0.5" turns 0.033333335 into 0.533333335. The
  // line is still well formed, so only the check value can give the edit away. If the text were
  // not found, replace would throw.
  edited.replace(edited.find("a=0.033333335"), 5, "a=0.5");
  std::string lateFormat = good;
  // The check value is left as it was and no longer fits the text, yet the message must be about
  // the format: the version has to be judged first.
  lateFormat.replace(0, std::strlen("tiltball-replay 1"), "tiltball-replay 9");
  const struct {
    const char* what;
    std::string text;
    const char* says;
  } cases[] = {
      {"empty", "", "not a Tiltball replay"},
      {"another file", "{\"objects\": []}\n", "not a Tiltball replay"},
      {"cut short", good.substr(0, good.size() / 2), "cut short"},
      {"edited", edited, "check value does not match"},
      {"a newer format", lateFormat, "format 9"},
      {"no version", "tiltball-replay\nscene Stage1\n", "version"},
  };
  for (const auto& c : cases) {
    // Starting from a filled replay lets the last check notice frames that a refused read has
    // cleared or partly replaced.
    Replay out = Sample();
    const Replay before = out;
    std::string error;
    EXPECT_FALSE(FromText(c.text, "x.replay", out, error)) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    // Searching backwards from position 0 can only match at the very start, so this is a "begins
    // with" test.
    EXPECT_EQ(error.rfind("x.replay", 0), 0u) << c.what << ": the file is named first: " << error;
    EXPECT_EQ(out.frames, before.frames) << c.what << ": nothing changes";
  }
}

TEST(ReplayText, BadLinesAreNamedWithTheirLineNumber) {
  // A well-formed check line over a bad body: the body's own faults are reported by line.
  const struct {
    const char* body;
    const char* says;
  } cases[] = {
      {"tiltball-replay 1\nscene Stage1\nclock 0 0 0 1\nframes 2\n=\nzz=1\nresult goal\n", ":6: unknown frame entry"},
      {"tiltball-replay 1\nscene Stage1\nclock 0 0 0 1\nframes 3\n=\n", "ends after 1 of its 3 frames"},
      {"tiltball-replay 1\nscene Stage1\nclock 0 0 x 1\nframes 0\n", ":3: \"clock\""},
      {"tiltball-replay 1\nframes 1\n=\n", "\"scene\" and \"clock\" must come before"},
      {"tiltball-replay 1\nscene Stage1\nclock 0 0 0 1\nframes 1\nh=2\n", "bad value in \"h=2\""},
      {"tiltball-replay 1\nscene ../../etc/x\nclock 0 0 0 1\nframes 0\n", ":2: \"../../etc/x\" is not a scene name"},
  };
  for (const auto& c : cases) {
    // The digest covers the body exactly as it stands, line ends included, but not the check line
    // itself.
    const std::string text = std::string(c.body) + "check " + Digest(c.body) + "\n";
    Replay out;
    std::string error;
    EXPECT_FALSE(FromText(text, "bad.replay", out, error)) << c.body;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// A line may end in CRLF and a JSON value in white space: what is read writes back as it reads.
TEST(ReplayText, AStateValueEndingInWhiteSpaceWritesBackAsItReads) {
  const std::string body =
      "tiltball-replay 1\nscene Stage1\nclock 0 0 0 1\nstate Player.isGround true\r\r\r\n"
      "state Player.horizontalValue 0.5 \t \r\nframes 1\n=\nresult unfinished\n";
  Replay read;
  std::string error;
  // The digest is taken with the carriage returns and blanks still in place, so the reader has to
  // verify the raw text, not the trimmed values.
  ASSERT_TRUE(FromText(body + "check " + Digest(body) + "\n", "a.replay", read, error)) << error;
  const std::vector<std::pair<std::string, std::string>> values = {{"Player.isGround", "true"},
                                                                   {"Player.horizontalValue", "0.5"}};
  EXPECT_EQ(read.state, values);
  // The written text cannot equal the body, whose trailing white space is gone from the values.
  // What must hold is that from here on, reading and writing change nothing more.
  const std::string written = ToText(read);
  Replay again;
  ASSERT_TRUE(FromText(written, "b.replay", again, error)) << error;
  EXPECT_EQ(ToText(again), written);
}

}  // namespace
}  // namespace tb::replay
