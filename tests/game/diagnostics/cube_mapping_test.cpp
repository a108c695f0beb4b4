// SPDX-License-Identifier: MIT
// The cube face-mapping records: MasterCube, Face, FaceSide and UV, as code builds them and as
// scene files give them.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "diagnostics/face.h"
#include "diagnostics/face_side.h"
#include "diagnostics/master_cube.h"
#include "diagnostics/uv.h"
#include "diagnostics_fixture.h"
#include "platform/scene/scene_data.h"

namespace tb::test {
namespace {

// Pins down the cube mapping types from the inside out: first the side numbers and names, then the
// defaults of a lone Face, the bounds of a UV and the defaults of a MasterCube, all built in code.
// After that the same records are read from a scene, dumped back to JSON, and finally fed with
// malformed faces that the parser must refuse. The scene tests lean on the first one, since a side
// may be written there as a name or as a number.
TEST(CubeMapping, FaceSidesKeepTheirNumbersAndNames) {
  static_assert(std::is_same_v<std::underlying_type_t<FaceSide>, int32_t>);
  const std::pair<FaceSide, const char*> sides[] = {{FaceSide::Front, "Front"}, {FaceSide::Back, "Back"},
                                                    {FaceSide::Left, "Left"},   {FaceSide::Right, "Right"},
                                                    {FaceSide::Top, "Top"},     {FaceSide::Bottom, "Bottom"}};
  // The position in the table is the expected number, so sides[4] demands that Top is 4.
  // Reordering the enum breaks this even if the names still match.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(static_cast<int>(sides[i].first), i);
    EXPECT_STREQ(FaceSideName(sides[i].first), sides[i].second);
    EXPECT_EQ(ParseFaceSide(sides[i].second), sides[i].first);
  }
  EXPECT_EQ(ParseFaceSide("front"), std::nullopt) << "names are exact";
}

TEST(CubeMapping, AFaceStartsWithItsSideAndAPlainMapping) {
  for (FaceSide side : {FaceSide::Front, FaceSide::Top, FaceSide::Bottom}) {
    const Face face(side);
    EXPECT_EQ(face.side, side);
    EXPECT_EQ(face.offset, (Vec2{0, 0}));
    EXPECT_EQ(face.scale, (Vec2{1, 1}));
    EXPECT_EQ(face.rotation, 0.0f);
    EXPECT_TRUE(face.uvs.empty());
  }
}

TEST(CubeMapping, AUvTakesThePointAtItsIndexAndRefusesAnIndexOutside) {
  const std::vector<Vec2> points{{0, 0}, {1, 0}, {1, 1}};
  // The first and last valid indices of the three points.
  for (int32_t index : {0, 2}) {
    const UV uv(index, points);
    EXPECT_EQ(uv.index, index);
    EXPECT_EQ(uv.position, points[static_cast<size_t>(index)]);
  }
  // One step outside at either end: 3 equals the number of points, and -1 must be caught as
  // negative rather than used as a huge unsigned index.
  for (int32_t index : {-1, 3}) EXPECT_THROW(UV(index, points), std::out_of_range) << index;
  EXPECT_THROW(UV(0, {}), std::out_of_range) << "no points at all";
}

TEST(CubeMapping, AMasterCubeStartsWithNoFacesAndAPlainMapping) {
  const MasterCube cube;
  EXPECT_TRUE(cube.mesh.empty());
  for (const auto* face : {&cube.front, &cube.back, &cube.right, &cube.left, &cube.top, &cube.bottom}) {
    EXPECT_FALSE(face->has_value());
  }
  EXPECT_EQ(cube.offset, (Vec2{0, 0}));
  EXPECT_EQ(cube.scale, (Vec2{1, 1}));
  EXPECT_EQ(cube.rotation, 0.0f);
  // Unlike scale, which starts at one, oldScale starts at zero.
  EXPECT_EQ(cube.oldScale, (Vec3{0, 0, 0}));
}

TEST_F(DiagnosticsTest, AMasterCubeReadsItsFacesFromTheScene) {
  Start("MasterCube");
  const auto* cube = Get<MasterCube>("MappedCube");
  ASSERT_TRUE(cube);
  EXPECT_EQ(cube->mesh, "cube");
  EXPECT_EQ(cube->scale, (Vec2{2, 2}));
  // The faces are optional, so their presence is asserted before the lines below dereference them.
  ASSERT_TRUE(cube->front && cube->top && cube->bottom);
  EXPECT_FALSE(cube->back || cube->left || cube->right) << "faces the scene leaves out stay empty";
  EXPECT_EQ(cube->front->side, FaceSide::Front);
  EXPECT_EQ(cube->front->scale, (Vec2{1, 1}));
  EXPECT_EQ(cube->top->offset, (Vec2{0.5f, 0}));
  EXPECT_EQ(cube->top->rotation, 90.0f);
  // A fatal check, because the next lines index the second entry.
  ASSERT_EQ(cube->top->uvs.size(), 2u);
  EXPECT_EQ(cube->top->uvs[1].index, 1);
  EXPECT_EQ(cube->top->uvs[1].position, (Vec2{1, 0.5f}));
  EXPECT_EQ(cube->bottom->side, FaceSide::Bottom) << "a side may be given by its number";

  // The state dump writes each face back as the scene gives it.
  const FieldInfo* top = cube->Type().FindField("top");
  ASSERT_TRUE(top);
  Json dumped;
  top->dump(*cube, dumped);
  EXPECT_EQ(dumped, Json::parse(R"({"side": "Top", "offset": [0.5, 0], "scale": [1, 1], "rotation": 90,
                                    "uvs": [{"index": 0, "position": [0, 0]}, {"index": 1, "position": [1, 0.5]}]})"));
}

TEST(CubeMapping, ABadFaceInASceneIsRefusedWithItsObjectAndField) {
  // Pairs a faulty face with a word the error must contain. The faults are a missing side, an
  // unknown name, the number 6 (one past Bottom, which is 5), an unknown key in the face, an
  // unknown key in a uv, a fractional index, and a string where an object belongs.
  struct Case {
    const char* face;
    const char* says;
  } cases[] = {
      {R"({"offset": [0, 0]})", "side"},
      {R"({"side": "Upper"})", "face side"},
      {R"({"side": 6})", "face side"},
      {R"({"side": "Top", "colour": 1})", "colour"},
      {R"({"side": "Top", "uvs": [{"index": 0, "pos": [0, 0]}]})", "pos"},
      {R"({"side": "Top", "uvs": [{"index": 0.5}]})", "index"},
      {R"("Top")", "expected a face"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    // The face is spliced in unquoted as the value of "top", so a case can be any JSON value. The
    // closing brackets end the component, its list, the object, the object list and the scene.
    const std::string scene = std::string(R"({"objects": [{"id": "cube", "name": "MappedCube", "components": [)") +
                              R"({"type": "MasterCube", "top": )" + c.face + "}]}]}";
    std::vector<std::string> errors;
    EXPECT_FALSE(ParseSceneText(scene, "cubes.json", "Cubes", errors)) << "nothing is loaded";
    ASSERT_FALSE(errors.empty());
    // Just the first error is examined, and it must by itself name the file, the object, the field
    // and the fault.
    const std::string& error = errors.front();
    for (const char* part : {"cubes.json", "MappedCube", "top", c.says}) {
      EXPECT_NE(error.find(part), std::string::npos) << "missing \"" << part << "\" in: " << error;
    }
  }
}

}  // namespace
}  // namespace tb::test
