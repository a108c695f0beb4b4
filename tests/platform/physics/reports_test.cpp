// SPDX-License-Identifier: MIT
// Contact and trigger reports: their sequence over steps, their order within a step, who hears
// them, and what hiding or destroying an object sends.
#include <algorithm>

#include "physics_fixture.h"

namespace tb::test {
namespace {

using Event = Engine::ContactEvent;

// Components that override a single hook each, writing what they hear into `singleHooksHeard`.
std::vector<std::string> singleHooksHeard;
class HearsContactEnds : public Component {
 public:
  static void Describe(TypeBuilder<HearsContactEnds>&) {}
  void OnContactEnd(const Contact& c) override {
    singleHooksHeard.push_back(Object().Name() + " end " + c.other->Name());
  }
};
class HearsTriggerLeft : public Component {
 public:
  static void Describe(TypeBuilder<HearsTriggerLeft>&) {}
  void OnTriggerLeft(const Contact& c) override {
    singleHooksHeard.push_back(Object().Name() + " left " + c.other->Name());
  }
};
TILTBALL_COMPONENT(HearsContactEnds);
TILTBALL_COMPONENT(HearsTriggerLeft);

// "begin continue continue ... end" for the reports to `receiver` about `other`, with runs of
// continue reports counted: "begin continue*12 end".
std::string Sequence(const std::vector<Report>& reports, std::string_view receiver, std::string_view other) {
  std::string text;
  std::string last;
  int run = 0;
  auto flush = [&] {
    if (run == 0) return;
    if (!text.empty()) text += " ";
    text += last + (run > 1 ? "*" + std::to_string(run) : "");
  };
  for (const Report& r : reports) {
    if (r.receiver != receiver || r.other != other) continue;
    const std::string name = EventName(r.event);
    if (name == last) {
      ++run;
      continue;
    }
    flush();
    last = name;
    run = 1;
  }
  flush();
  return text;
}

// Each continue (or occupied) report comes in its own step, one per step, with no gaps.
void ExpectOnePerStep(const std::vector<Report>& reports, std::string_view receiver, Event event) {
  long previous = -1;
  for (const Report& r : reports) {
    if (r.receiver != receiver || r.event != event) continue;
    if (previous >= 0) {
      EXPECT_EQ(r.step, previous + 1) << receiver << " " << EventName(event);
    }
    previous = r.step;
  }
}

TEST_F(PhysicsTest, RestingContactBeginsContinuesEveryStepAndEndsWhenLifted) {
  GameObject& floor = Floor("floor", {0, 0, 0});
  GameObject& ball = Ball("ball", {0, 0.6f, 0});
  Listen(floor);
  Listen(ball);
  Steps(30);
  ball.GetTransform().SetPosition({0, 5, 0});  // lifted off by hand
  Steps(5);

  EXPECT_EQ(Sequence(reports, "ball", "floor"), Sequence(reports, "floor", "ball"));
  const std::string sequence = Sequence(reports, "ball", "floor");
  ASSERT_EQ(sequence.rfind("begin continue*", 0), 0u) << sequence;
  EXPECT_TRUE(sequence.ends_with(" end")) << sequence;
  EXPECT_EQ(std::count(sequence.begin(), sequence.end(), ' '), 2) << sequence;
  ExpectOnePerStep(reports, "ball", Event::Continue);
}

TEST_F(PhysicsTest, BallFallingThroughAVolumeEntersOccupiesEveryStepAndLeaves) {
  GameObject& volume = TriggerBox("volume", {0, 0, 0}, {4, 2, 4});
  GameObject& ball = Ball("ball", {0, 3, 0});
  Listen(volume);
  Listen(ball);
  Steps(80);

  const std::string sequence = Sequence(reports, "ball", "volume");
  EXPECT_EQ(sequence.rfind("entered occupied*", 0), 0u) << sequence;
  EXPECT_TRUE(sequence.ends_with(" left")) << sequence;
  EXPECT_EQ(std::count(sequence.begin(), sequence.end(), ' '), 2) << sequence;
  EXPECT_EQ(Sequence(reports, "volume", "ball"), sequence);
  ExpectOnePerStep(reports, "volume", Event::TriggerStay);
  // A volume pushes nothing: the ball fell straight through.
  EXPECT_LT(ball.GetTransform().Position().y, -2.0f);
}

TEST_F(PhysicsTest, RollingOntoTheNextTileEndsTheFirstAfterTheSecondContinues) {
  Floor("tileA", {0, 0, 0}, {2, 0.5f, 2});
  Floor("tileB", {2, 0, 0}, {2, 0.5f, 2});
  GameObject& ball = Ball("ball", {0, 0.5f, 0});
  Listen(ball);
  auto& body = *ball.GetComponent<RigidBody>();
  Steps(10);
  body.SetVelocity({2, 0, 0});
  Steps(60);

  const auto heard = ReportsTo("ball");
  const auto endA = std::find_if(heard.begin(), heard.end(),
                                 [](const Report& r) { return r.other == "tileA" && r.event == Event::End; });
  ASSERT_NE(endA, heard.end()) << "the ball never left the first tile";
  EXPECT_GT(ball.GetTransform().Position().x, 1.5f);
  // In the step that ends the first tile the ball still touches the second: its continue report
  // comes first in that step, so the end is the last word until the next step.
  const auto continueB = std::find_if(heard.begin(), heard.end(), [&](const Report& r) {
    return r.other == "tileB" && r.event == Event::Continue && r.step == endA->step;
  });
  ASSERT_NE(continueB, heard.end()) << "no continue from the second tile in the step the first ended";
  EXPECT_LT(continueB - heard.begin(), endA - heard.begin());
  EXPECT_EQ(Sequence(heard, "ball", "tileB").rfind("begin continue*", 0), 0u);
}

TEST_F(PhysicsTest, ReportsReachTheColliderObjectAndItsBodyObject) {
  Floor("floor", {0, 0, 0});
  GameObject& cart = engine.CreateObject("cart");
  cart.GetTransform().SetPosition({0, 1, 0});
  cart.AddComponent<RigidBody>();
  GameObject& wheel = engine.CreateObject("wheel");
  wheel.GetTransform().SetParent(&cart.GetTransform());
  wheel.GetTransform().SetLocalPosition({0, -0.5f, 0});
  wheel.AddComponent<SphereCollider>().radius = 0.25f;
  Listen(cart);
  Listen(wheel);
  Steps(40);

  const auto toCart = ReportsTo("cart");
  const auto toWheel = ReportsTo("wheel");
  ASSERT_FALSE(toWheel.empty());
  ASSERT_EQ(toCart.size(), toWheel.size());
  EXPECT_EQ(toCart.front().event, Event::Begin);
  EXPECT_EQ(toCart.front().other, "floor");
  EXPECT_EQ(toCart.front().ownCollider, "wheel");
  // The child collider holds the body up: the cart's origin rests a wheel's offset above it.
  EXPECT_NEAR(cart.GetTransform().Position().y, 0.75f, 0.05f);
}

struct GoneCase {
  const char* what;
  bool trigger;  // the thing that goes is a trigger volume (else a floor)
  bool destroy;  // destroyed (else hidden)
};

class GoneObject : public PhysicsTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(GoneObject, EndsItsContactsWithTheOtherSideAndHearsNothingMore) {
  const GoneCase c = GetParam();
  GameObject& thing = c.trigger ? TriggerBox("thing", {0, 0.5f, 0}, {4, 2, 4}) : Floor("thing", {0, 0, 0});
  if (c.trigger) Floor("below", {0, -2, 0});
  GameObject& ball = Ball("ball", {0, 0.6f, 0});
  if (c.trigger) ball.GetComponent<RigidBody>()->useGravity = false;
  Listen(thing);
  Listen(ball);
  Steps(10);
  const Event ending = c.trigger ? Event::TriggerExit : Event::End;
  ASSERT_EQ(Sequence(reports, "ball", "thing").find(EventName(ending)), std::string::npos);

  size_t thingHeard = 0;
  if (c.destroy) {
    engine.Destroy(thing);
    Steps(1);  // gone at the end of this frame
    thingHeard = ReportsTo("thing").size();
  } else {
    thingHeard = ReportsTo("thing").size();
    thing.SetActive(false);
    // Hiding takes effect at once: the end report is already there.
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().event, ending) << c.what;
    EXPECT_EQ(reports.back().receiver, "ball") << c.what;
  }
  Steps(5);
  const std::string sequence = Sequence(reports, "ball", "thing");
  EXPECT_TRUE(sequence.ends_with(EventName(ending))) << c.what << ": " << sequence;
  EXPECT_EQ(std::count(sequence.begin(), sequence.end(), ' '), 2) << c.what << ": " << sequence;
  EXPECT_EQ(ReportsTo("thing").size(), thingHeard) << c.what << ": the hidden object heard more";
}

INSTANTIATE_TEST_SUITE_P(Table, GoneObject,
                         ::testing::Values(GoneCase{"hidden floor", false, false},
                                           GoneCase{"destroyed floor", false, true},
                                           GoneCase{"hidden volume", true, false},
                                           GoneCase{"destroyed volume", true, true}));

TEST_F(PhysicsTest, ShowingAHiddenFloorAgainBeginsANewContact) {
  GameObject& floor = Floor("floor", {0, 0, 0});
  GameObject& ball = Ball("ball", {0, 0.5f, 0});
  ball.GetComponent<RigidBody>()->useGravity = false;
  Listen(ball);
  Steps(5);
  floor.SetActive(false);
  Steps(5);
  floor.SetActive(true);
  Steps(5);
  EXPECT_EQ(Sequence(reports, "ball", "floor"), "begin continue*4 end begin continue*4");
}

TEST_F(PhysicsTest, VolumeOnAMovingPlatformFollowsItAndFindsTheBall) {
  // A floor switch riding a sliding platform: the volume is a child of the platform's body.
  GameObject& platform = engine.CreateObject("platform");
  platform.GetTransform().SetPosition({-6, 0, 0});
  auto& body = platform.AddComponent<RigidBody>();
  body.isKinematic = true;
  platform.AddComponent<BoxCollider>().size = {2, 0.5f, 2};
  GameObject& pad = TriggerBox("pad", {0, 0, 0}, {1.5f, 1, 1.5f});
  pad.GetTransform().SetParent(&platform.GetTransform(), false);
  pad.GetTransform().SetLocalPosition({0, 0.75f, 0});
  GameObject& ball = Ball("ball", {0, 0.75f, 0});
  ball.GetComponent<RigidBody>()->useGravity = false;
  Listen(pad);
  Steps(5);
  ASSERT_TRUE(ReportsTo("pad").empty());
  for (int s = 1; s <= 50; ++s) {
    body.MovePosition({-6.0f + 0.24f * s, 0, 0});
    Steps(1);
  }
  const std::string sequence = Sequence(reports, "pad", "ball");
  EXPECT_EQ(sequence.rfind("entered occupied*", 0), 0u) << sequence;
  EXPECT_TRUE(sequence.ends_with(" left")) << sequence;
  EXPECT_NEAR(pad.GetTransform().Position().x, 6.0f, 1e-4f);
}

// A volume riding a body over a floor nobody listens on costs nothing (the pair is not kept); a
// listener added to the floor later hears the volume at once, and one on the volume hears the floor.
TEST_F(PhysicsTest, AListenerAddedLaterHearsAVolumeThatNobodyHeardBefore) {
  Floor("floor", {0, 0, 0});
  GameObject& plank = engine.CreateObject("plank");
  plank.GetTransform().SetPosition({0, 0.5f, 0});
  auto& body = plank.AddComponent<RigidBody>();
  body.useGravity = false;
  plank.AddComponent<BoxCollider>().size = {2, 0.2f, 2};
  GameObject& volume = TriggerBox("volume", {0, 0, 0}, {1, 2, 1});
  volume.GetTransform().SetParent(&plank.GetTransform(), false);  // reaches 0.5 m into the floor
  Steps(3);
  Listen(*engine.Find("floor"));
  Steps(2);
  EXPECT_EQ(Sequence(reports, "floor", "volume"), "entered occupied");
  Listen(volume);
  Steps(1);
  EXPECT_EQ(Sequence(reports, "volume", "floor"), "occupied") << "the volume's own listener joins a going overlap";
}

TEST_F(PhysicsTest, TogglingTheKinematicFlagKeepsAContactGoing) {
  // A bridge piece is held (kinematic) while a box rests on it and freed otherwise; switching
  // must not make the box leave and touch again, or the piece would flicker between the two.
  Floor("floor", {0, 0, 0});
  GameObject& piece = engine.CreateObject("piece");
  piece.GetTransform().SetPosition({0, 0.25f, 0});
  piece.AddComponent<RigidBody>();
  piece.AddComponent<BoxCollider>().size = {2, 0.5f, 2};
  GameObject& box = engine.CreateObject("box");
  box.GetTransform().SetPosition({0, 1.0f, 0});
  box.AddComponent<RigidBody>();
  box.AddComponent<BoxCollider>();
  Listen(piece);
  Steps(20);
  auto& body = *piece.GetComponent<RigidBody>();
  for (int i = 0; i < 6; ++i) {
    body.SetKinematic(i % 2 == 0);
    Steps(3);
  }
  EXPECT_EQ(Sequence(reports, "piece", "box").rfind("begin continue*", 0), 0u);
  EXPECT_EQ(std::count_if(reports.begin(), reports.end(),
                          [](const Report& r) { return r.other == "box" && r.event != Event::Continue; }),
            1);
}

// Reports go only to objects with a component overriding the hook, and one overridden hook is
// enough to hear it; a component added while a contact goes on hears the rest of it.
TEST_F(PhysicsTest, OneOverriddenHookIsEnoughToHearItsReports) {
  singleHooksHeard.clear();
  GameObject& floor = Floor("floor", {0, 0, 0});
  GameObject& volume = TriggerBox("volume", {0, 0.5f, 0}, {4, 2, 4});
  GameObject& ball = Ball("ball", {0, 0.6f, 0});
  ball.AddComponent<HearsContactEnds>();
  ball.AddComponent<HearsTriggerLeft>();
  floor.AddComponent<HearsTriggerLeft>();   // a floor is in no trigger report
  volume.AddComponent<HearsContactEnds>();  // a volume is in no contact report
  Steps(20);
  EXPECT_TRUE(singleHooksHeard.empty());
  floor.AddComponent<HearsContactEnds>();  // while the ball rests on it
  Steps(5);
  ball.GetTransform().SetPosition({0, 8, 0});
  Steps(2);
  const std::vector<std::string> expected = {"floor end ball", "ball end floor", "ball left volume"};
  EXPECT_EQ(singleHooksHeard, expected);
}

TEST_F(PhysicsTest, AHookThatHidesItsOwnObjectMidReportGetsNoMoreReports) {
  // A falling floor that vanishes on the ball's first touch, while other reports of the same step
  // are still being handed out.
  class Vanish : public Component {
   public:
    void OnContactBegin(const Contact&) override { Object().SetActive(false); }
  };
  Floor("floor", {0, 0, 0});
  GameObject& thin = Floor("thin", {0, 0.01f, 0}, {1, 0.01f, 1});
  thin.AddComponent<Vanish>();
  GameObject& ball = Ball("ball", {0, 0.6f, 0});
  Listen(ball);
  Steps(20);
  EXPECT_EQ(Sequence(reports, "ball", "thin"), "begin end");
  EXPECT_EQ(Sequence(reports, "ball", "floor").rfind("begin continue*", 0), 0u);
}

}  // namespace
}  // namespace tb::test
