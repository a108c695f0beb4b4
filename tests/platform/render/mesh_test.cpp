// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_data.h"
#include "render_test_support.h"

namespace tb {
namespace {

// Every triangle's Cross(b - a, c - a) points away from `centre` (for convex closed shapes), or
// along `facing` (for flat ones when `facing` is not zero).
int WrongWayTriangles(const MeshData& mesh, Vec3 centre, Vec3 facing = {}) {
  int wrong = 0;
  // Stopping at i + 2 keeps a leftover index or two from being read past the end. A mesh without
  // indices gives 0, so callers must check separately that there is something to judge.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec3 a = mesh.vertices[mesh.indices[i]].position;
    const Vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
    const Vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
    // The order of the corners decides the direction of this vector, and its length is twice the
    // triangle's area.
    const Vec3 face = Cross(b - a, c - a);
    // A triangle without area has no direction: its dot product would be about 0 and it would be
    // counted as wrong.
    if (face.LengthSquared() < 1e-12f) continue;  // the sphere's poles
    // For a closed shape, outward runs from the centre to the middle of the triangle. That fails
    // for a flat shape around the origin, where this vector lies in the plane and the dot product
    // is 0; hence the explicit facing.
    const Vec3 outward = facing.LengthSquared() > 0 ? facing : (a + b + c) / 3.0f - centre;
    if (Dot(face, outward) <= 0.0f) ++wrong;
  }
  return wrong;
}

// One built-in shape and what its mesh must measure. A zero facing marks a closed shape, which
// WrongWayTriangles then judges from the origin.
struct ShapeCase {
  const char* name;
  Vec3 size;    // the documented extent before scale
  Vec3 facing;  // flat shapes: the side they face
};

TEST(BuiltInShapes, HaveTheDocumentedSizeAndFaceOutwards) {
  const ShapeCase cases[] = {
      {"cube", {1, 1, 1}, {}},    {"sphere", {1, 1, 1}, {}},         {"cylinder", {1, 2, 1}, {}},
      {"capsule", {1, 2, 1}, {}}, {"plane", {10, 0, 10}, {0, 1, 0}}, {"quad", {1, 1, 0}, {0, 0, -1}},
  };
  for (const auto& shape : cases) {
    SCOPED_TRACE(shape.name);
    const auto mesh = LoadMesh(shape.name);
    ASSERT_TRUE(mesh);
    const Vec3 extent = mesh->boundsMax - mesh->boundsMin;
    EXPECT_NEAR(extent.x, shape.size.x, 1e-4f);
    EXPECT_NEAR(extent.y, shape.size.y, 1e-4f);
    EXPECT_NEAR(extent.z, shape.size.z, 1e-4f);
    // The sum of the two corners is twice the box's centre, so for a cube -0.5 and 0.5 cancel out
    // on each axis.
    EXPECT_NEAR((mesh->boundsMin + mesh->boundsMax).Length(), 0.0f, 1e-4f) << "centred on the origin";
    EXPECT_EQ(WrongWayTriangles(*mesh, {}, shape.facing), 0);
    // ASSERT stops at the first bad normal instead of reporting one failure per vertex.
    for (const auto& v : mesh->vertices) ASSERT_NEAR(v.normal.Length(), 1.0f, 1e-3f);
  }
}

// Equal addresses prove that both calls gave the same mesh object, not two equal copies.
TEST(BuiltInShapes, AreSharedPerName) { EXPECT_EQ(LoadMesh("sphere").get(), LoadMesh("sphere").get()); }

TEST(MeshFiles, ObjFromARightHandedToolIsMirroredIntoOurAxesAndStillFacesOutwards) {
  render_test::TempAssets assets;  // tests/data/render holds meshes/wedge.obj
  const auto wedge = LoadMesh("wedge");
  ASSERT_TRUE(wedge);
  // A quad becomes two triangles, so three quads give six and the two plain triangles make it
  // eight.
  EXPECT_EQ(wedge->indices.size(), 8u * 3u) << "two quads fanned, a sloped quad, two triangles";
  // Mirroring X also reverses the turn of each triangle, so the corner order has to be swapped
  // along with it; the WrongWayTriangles check below fails if only one of the two is done.
  EXPECT_FLOAT_EQ(wedge->boundsMin.x, -1.0f) << "X is mirrored";
  EXPECT_FLOAT_EQ(wedge->boundsMax.x, 0.0f);
  Vec3 inside;  // the mean of the corners lies within the solid (its box centre is on the slope)
  for (const auto& v : wedge->vertices) inside += v.position / static_cast<float>(wedge->vertices.size());
  EXPECT_EQ(WrongWayTriangles(*wedge, inside), 0);
  for (const auto& v : wedge->vertices) EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-3f) << "missing normals are made";
}

TEST(MeshFiles, MalformedObjNamesTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Corners in OBJ files count from 1, so with three vertices a 4 is one past the end. In 1/5 the
  // vertex exists but texture coordinate 5 does not. The file without faces is wrong as a whole,
  // so its message has no line number.
  const Case cases[] = {
      {"v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: a face needs at least three corners"},
      {"v 0 0\n", "line 1: expected three numbers after \"v\""},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "line 4: bad face corner \"4\""},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/5 2 3\n", "line 4: bad face corner \"1/5\""},
      {"v nan 0 0\n", "line 1: expected three numbers after \"v\""},
      {"# nothing\n", "no faces"},
  };
  for (const auto& c : cases) {
    MeshData mesh;
    std::string error;
    EXPECT_FALSE(ParseObj(c.text, mesh, &error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
  }
}

TEST(MeshFiles, AnUnknownMeshWarnsOnceAndGivesNothing) {
  render_test::TempAssets assets;
  std::vector<std::string> warnings;
  log::SetEchoToStderr(false);
  const int id = log::AddHandler([&](log::Level level, std::string_view text) {
    // The handler writes to a local vector by reference, so it must be removed before that vector
    // goes away. That is done before the ASSERT below, which could leave the test early.
    if (level == log::Level::Warning) warnings.emplace_back(text);
  });
  EXPECT_EQ(LoadMesh("no_such_piece"), nullptr);
  // The second request must fail silently, so that a mesh asked for again and again does not fill
  // the log.
  EXPECT_EQ(LoadMesh("no_such_piece"), nullptr);
  log::RemoveHandler(id);
  log::SetEchoToStderr(true);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("meshes/no_such_piece.obj"), std::string::npos) << warnings[0];
}

TEST(MeshFiles, MeshesMadeInCodeAreFoundByName) {
  MeshData tri;
  tri.vertices = {{{0, 0, 0}, {0, 1, 0}, {}}, {{0, 0, 1}, {0, 1, 0}, {}}, {{1, 0, 0}, {0, 1, 0}, {}}};
  tri.indices = {0, 1, 2};
  RegisterMesh("custom_triangle", tri);
  const auto found = LoadMesh("custom_triangle");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->indices.size(), 3u);
  // The test sets no bounds on tri, so this 1 has to be worked out from the vertices, here from
  // the second one at z = 1.
  EXPECT_FLOAT_EQ(found->boundsMax.z, 1.0f);
}

TEST(SceneShapes, ATwoTriangleRampIsLitFlatAndFacesTheWayItsCornersTurn) {
  // A ramp 2 m wide rising 1 m over 2 m, written as a scene writes a custom piece.
  MeshShape ramp;
  // No triangle uses the fifth vertex. It lies far outside the ramp, so it would show in the
  // bounds if it were counted.
  ramp.vertices = {{-1, 0, 0}, {1, 0, 0}, {-1, 1, 2}, {1, 1, 2}, {5, 5, 5}};
  ramp.triangles = {0, 2, 1, 1, 2, 3, 0, 0, 1};  // the last has no area and is left out
  const MeshData mesh = BuildShapeMesh(ramp);
  ASSERT_EQ(mesh.indices.size(), 6u);
  // Two triangles with three vertices each: corners 1 and 2 are used by both but are not shared,
  // which lets each triangle keep its own flat normal.
  ASSERT_EQ(mesh.vertices.size(), 6u);
  // For corners 0, 2, 1 the edges are (0,1,2) and (2,0,0), whose cross product is (0,4,-2). That
  // points along (0,2,-1), and scaled to length 1 it gives the 2/√5 and -1/√5 checked below.
  EXPECT_EQ(WrongWayTriangles(mesh, {}, {0, 2, -1}), 0) << "it faces up the slope's normal";
  for (const auto& v : mesh.vertices) {
    EXPECT_NEAR(v.normal.x, 0.0f, 1e-5f);
    EXPECT_NEAR(v.normal.y, 2.0f / std::sqrt(5.0f), 1e-5f);
    EXPECT_NEAR(v.normal.z, -1.0f / std::sqrt(5.0f), 1e-5f);
  }
  EXPECT_EQ(mesh.boundsMin, (Vec3{-1, 0, 0}));
  EXPECT_EQ(mesh.boundsMax, (Vec3{1, 1, 2})) << "an unused vertex does not count";
}

TEST(SceneShapes, AShapeThatCannotBeDrawnIsALoadErrorNamingTheField) {
  struct Case {
    const char* shape;
    const char* error;
  };
  // Three vertices allow indices 0 to 2, so 3 and -1 lie just outside on either side. An empty
  // triangle list is refused with the same message as an incomplete triangle.
  const Case cases[] = {
      {R"({"vertices":[[0,0,0],[1,0,0],[0,0,1]],"triangles":[0,1,3]})", "vertex 3 does not exist"},
      {R"({"vertices":[[0,0,0],[1,0,0],[0,0,1]],"triangles":[0,-1,2]})", "vertex -1 does not exist"},
      {R"({"vertices":[[0,0,0],[1,0,0],[0,0,1]],"triangles":[0,1]})", "three per triangle"},
      {R"({"vertices":[[0,0,0],[1,0,0],[0,0,1]],"triangles":[]})", "three per triangle"},
      {R"({"vertices":[[0,0],[1,0,0],[0,0,1]],"triangles":[0,1,2]})", "\"vertices\": item 0"},
      {R"({"vertices":[[0,0,0],[1,0,0],[0,0,1]]})", "needs both keys"},
      {R"({"vertices":[],"triangles":[0,1,2],"normals":[]})", "unknown key \"normals\""},
      {R"([[0,0,0],[1,0,0],[0,0,1]])", "a shape is"},
  };
  for (const Case& c : cases) {
    // The shape goes into a complete scene, because the message must also name the object and the
    // field around it.
    const std::string scene = std::string(R"({"objects":[{"id":"p","name":"Piece","components":[
      {"type":"MeshRenderer","shape":)") +
                              c.shape + "}]}]}";
    std::vector<std::string> errors;
    const auto data = ParseSceneText(scene, "piece.json", "Piece", errors);
    EXPECT_FALSE(data) << c.shape;
    // The messages are joined so that the checks do not depend on which entry holds which words.
    std::string joined;
    for (const auto& e : errors) joined += e + "\n";
    EXPECT_NE(joined.find(c.error), std::string::npos) << "got: " << joined;
    EXPECT_NE(joined.find("shape"), std::string::npos) << "names the field: " << joined;
    EXPECT_NE(joined.find("Piece"), std::string::npos) << "names the object: " << joined;
  }
}

}  // namespace
}  // namespace tb
