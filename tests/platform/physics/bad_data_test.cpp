// SPDX-License-Identifier: MIT
// Fields that cannot make a body or a shape: one clear warning, and the world carries on.
#include <functional>

#include "physics_fixture.h"
#include "platform/scene/scene_data.h"

namespace tb::test {
namespace {

// Runs a physics world with faulty body and collider fields and checks that the warning names both
// the problem and the object while stepping goes on. For each BadCase, spoil puts its components
// on the floor, a ball is dropped on it, and the ball's height after 100 steps tells whether the
// floor was solid. The other tests cover meshes that do give a shape, and reloading a scene while
// its objects touch. All of them use the engine, the helpers and the warning list of PhysicsTest.
struct BadCase {
  const char* what;
  std::function<void(GameObject&)> spoil;  // on a static object at the origin (the floor)
  const char* warning;                     // part of the warning
  bool floorHolds;                         // whether a ball dropped on it still stops there
};

// PhysicsTest gives the world and its helpers, WithParamInterface gives GetParam.
class BadData : public PhysicsTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadData, WarnsOnceAndKeepsStepping) {
  const BadCase& c = GetParam();
  GameObject& floor = engine.CreateObject("floor");
  // Puts the top of a box 0.2 thick at y = 0.
  floor.GetTransform().SetPosition({0, -0.1f, 0});
  c.spoil(floor);
  GameObject& ball = Ball("ball", {0, 2, 0});
  Steps(100);
  const auto warnings = Warnings();
  // Exactly one after 100 steps, so the warning is not repeated with each step. It also guards the
  // index below.
  ASSERT_EQ(warnings.size(), 1u) << c.what;
  EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << c.what << ": " << warnings[0];
  EXPECT_NE(warnings[0].find("\"floor\""), std::string::npos) << c.what << ": names the object: " << warnings[0];
  const float y = ball.GetTransform().Position().y;
  // 100 steps are 2 s, in which a free fall covers about 19.6 m. A ball that missed the floor is
  // therefore far below -5, while one that landed stays above 0.
  if (c.floorHolds)
    EXPECT_GT(y, 0.0f) << c.what;
  else
    EXPECT_LT(y, -5.0f) << c.what;
}

// The fields are filled in after the component is added, and a caller may still set convex on the
// returned reference, so the shape must not be needed before the first step.
MeshCollider& Mesh(GameObject& object, std::vector<Vec3> vertices, std::vector<int> indices) {
  auto& mesh = object.AddComponent<MeshCollider>();
  mesh.vertices = std::move(vertices);
  mesh.indices = std::move(indices);
  return mesh;
}

const std::vector<Vec3> kSquare = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};

// floorHolds is true where only a setting is wrong and the box itself is still usable, and false
// where the mesh data gives no shape at all.
INSTANTIATE_TEST_SUITE_P(
    Table, BadData,
    ::testing::Values(BadCase{"unknown combine rule",
                              [](GameObject& o) { o.AddComponent<BoxCollider>().frictionCombine = "avg"; },
                              "frictionCombine \"avg\" is not average, minimum, maximum or multiply", true},
                      BadCase{"index past the vertices",
                              [](GameObject& o) {
                                Mesh(o, kSquare, {0, 1, 7});
                              },
                              "index 7 is outside the 4 vertices", false},
                      BadCase{"indices not in threes",
                              [](GameObject& o) {
                                Mesh(o, kSquare, {0, 1, 2, 3});
                              },
                              "three vertex numbers per triangle", false},
                      BadCase{"hull of too few points",
                              [](GameObject& o) {
                                Mesh(o, {{0, 0, 0}, {1, 0, 0}}, {}).convex = true;
                              },
                              "at least 4 vertices", false},
                      BadCase{"mesh with no points", [](GameObject& o) { o.AddComponent<MeshCollider>(); },
                              "needs \"vertices\"", false},
                      BadCase{"negative mass on a free body",
                              [](GameObject& o) {
                                auto& body = o.AddComponent<RigidBody>();
                                body.mass = -2;
                                // A free body would fall away from under the ball. Without gravity
                                // and with its position frozen it stays put, so the ball's height
                                // depends on the collider alone.
                                body.useGravity = false;
                                body.freezePositionX = body.freezePositionY = body.freezePositionZ = true;
                                o.AddComponent<BoxCollider>().size = {10, 0.2f, 10};
                              },
                              "mass must be above 0 kg", true},
                      BadCase{"damping beyond 1",
                              [](GameObject& o) {
                                o.AddComponent<RigidBody>().linearDamping = 4;
                                // Kinematic, so neither gravity nor the ball's impact moves the
                                // floor.
                                o.GetComponent<RigidBody>()->isKinematic = true;
                                o.AddComponent<BoxCollider>().size = {10, 0.2f, 10};
                              },
                              "linearDamping must lie in 0..1", true}));

TEST_F(PhysicsTest, ConcaveMeshOnAFreeBodyFallsBackToItsHull) {
  Floor("ground", {0, 0, 0});
  GameObject& piece = engine.CreateObject("piece");
  piece.GetTransform().SetPosition({0, 2, 0});
  piece.AddComponent<RigidBody>();
  // A unit cube given as points only matters through its hull.
  Mesh(piece,
       {{-0.5f, -0.5f, -0.5f},
        {0.5f, -0.5f, -0.5f},
        {0.5f, -0.5f, 0.5f},
        {-0.5f, -0.5f, 0.5f},
        {-0.5f, 0.5f, -0.5f},
        {0.5f, 0.5f, -0.5f},
        {0.5f, 0.5f, 0.5f},
        {-0.5f, 0.5f, 0.5f}},
       {0, 1, 2, 0, 2, 3});
  Steps(100);
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_NE(Warnings()[0].find("using its convex hull"), std::string::npos) << Warnings()[0];
  // The cube's half side: the piece lies flat on a ground whose top is at 0.
  EXPECT_NEAR(piece.GetTransform().Position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, BallRollsDownATriangleMeshRamp) {
  // A 10 m ramp falling 2 m along +X, from two triangles, seen from above counter-clockwise.
  GameObject& ramp = engine.CreateObject("ramp");
  Mesh(ramp, {{0, 2, -2}, {10, 0, -2}, {10, 0, 2}, {0, 2, 2}}, {0, 2, 1, 0, 3, 2});
  // The ramp is 1.8 high at x = 1, and the radius along the normal adds 0.51, so the ball starts
  // about 0.09 m above contact.
  GameObject& ball = Ball("ball", {1, 2.4f, 0});
  Steps(60);
  // The message is built only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(Warnings().empty()) << Warnings().front();
  // Rolling at 5/7 g sin(11.3 deg) = 1.37 m/s^2: about 1 m in 1.2 s.
  EXPECT_NEAR(ball.GetTransform().Position().x, 1.0f + 0.5f * 1.37f * 1.2f * 1.2f * 0.98f, 0.1f);
  // 1.37 * 1.2 is about 1.6 m/s; the lower limit leaves room for the short drop at the start.
  EXPECT_GT(ball.GetComponent<RigidBody>()->Velocity().x, 1.4f);
  // Still on the surface: 0.2 m down per metre along X, plus the radius along the normal.
  const Vec3 p = ball.GetTransform().Position();
  // 1.0198 is sqrt(1 + 0.2 * 0.2), which turns the radius along the normal into a height straight
  // above the slope.
  EXPECT_NEAR(p.y, 2.0f - 0.2f * p.x + 0.5f * 1.0198f, 0.05f);
}

TEST_F(PhysicsTest, MeshColliderTakesABuiltInMeshByName) {
  GameObject& block = engine.CreateObject("block");
  block.GetTransform().SetLocalScale({4, 1, 4});
  block.AddComponent<MeshCollider>().mesh = "cube";
  GameObject& ball = Ball("ball", {0, 2, 0});
  Steps(100);
  EXPECT_TRUE(Warnings().empty()) << Warnings().front();
  // Half the block's height plus the ball's radius.
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f + 0.5f, 0.03f);
}

TEST_F(PhysicsTest, TearingTheSceneDownTellsTheDyingObjectsNothing) {
  std::vector<std::string> errors;
  auto data = ParseSceneText(R"({"objects":[
      {"id":"floor","components":[{"type":"BoxCollider","size":[10,0.2,10]},{"type":"ReportLog"}]},
      {"id":"ball","position":[0,0.6,0],"components":[{"type":"RigidBody"},{"type":"SphereCollider"},
                                                       {"type":"ReportLog"}]}]})",
                             "scenes/Inline.json", "Inline", errors);
  ASSERT_TRUE(data);
  ASSERT_EQ(engine.LoadSceneNow(*data), "");
  Steps(10);
  const size_t heard = reports.size();
  // Without a contact heard in the first scene, the unchanged count after the reload would prove
  // nothing.
  ASSERT_GT(heard, 0u);
  ASSERT_EQ(engine.LoadSceneNow(*data), "");  // the same stage again
  // The old ball and floor were touching when they were destroyed, yet no end of contact may be
  // reported to them.
  EXPECT_EQ(reports.size(), heard);
  Steps(10);
  // The first report after the reload has to be a Begin, which shows that the old scene's contact
  // was not carried over to the new objects.
  EXPECT_EQ(reports[heard].event, Engine::ContactEvent::Begin) << "the new scene's ball touches its new floor";
}

}  // namespace
}  // namespace tb::test
