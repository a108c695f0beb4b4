// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log_warnings.h"
#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sky.h"
#include "render_test_support.h"

namespace tb {
namespace {

using test::Warnings;

using render_test::LoadInline;
using render_test::TempAssets;

// These tests pin how materials and skies are loaded by name, copied, edited and refused.
// LoadMaterial turns a name into a material or a null result with a warning, and a MeshRenderer
// starts either from such an asset or from the fields of its own component. The sky tests first
// write face pictures through TempAssets, then load them by folder name. A Warnings recorder has
// to exist before the call whose messages it counts. The current sky and the ambient light are
// reached through free functions, not through an Engine, so the test that sets them also resets
// them.
TEST(RendererMaterial, EachRendererChangesOnlyItsOwnCopyOfASharedMaterial) {
  TempAssets assets;  // tests/data/render/materials/SwitchBase.json
  Engine engine;
  LoadInline(engine, "Switches", R"({"objects":[
    {"id":"red","name":"RedSwitch","tag":"RedButton","components":[{"type":"MeshRenderer","material":"SwitchBase"}]},
    {"id":"blue","name":"BlueSwitch","tag":"BlueButton","components":[{"type":"MeshRenderer","material":"SwitchBase"}]}]})");
  auto* red = engine.Find("RedSwitch")->GetComponent<MeshRenderer>();
  auto* blue = engine.Find("BlueSwitch")->GetComponent<MeshRenderer>();
  ASSERT_TRUE(red && blue);
  // Sharing is the precondition of this test: with two separate materials the checks on
  // independence below would pass without proving anything.
  ASSERT_EQ(red->material, blue->material) << "both built from one asset";
  // Read before either edit, so the last two checks compare the asset with its untouched value.
  const Color unlit = red->GetColor("_EmissionColor");

  // Both ways of editing are tried: red goes through the material that GetMaterial returns, blue
  // through the renderer's own SetColor. Either must write to a private copy while the material
  // field keeps pointing at the asset.
  red->GetMaterial().SetColor("_EmissionColor", Color::Red());
  blue->SetColor("_EmissionColor", Color::Blue());

  EXPECT_EQ(red->GetColor("_EmissionColor"), Color::Red());
  EXPECT_EQ(blue->GetColor("_EmissionColor"), Color::Blue());
  EXPECT_EQ(red->material->GetColor("_EmissionColor"), unlit) << "the asset itself is untouched";
  // Looking the name up again must also give the old colour, or a renderer built later from
  // SwitchBase would start out lit.
  EXPECT_EQ(LoadMaterial("SwitchBase")->emissionColor, unlit);
}

// The component names no material, so GetMaterial has to build one from its fields: color arrives
// as _Color with its alpha of 0.5, emissionColor as _EmissionColor, and the transparent flag is
// carried over.
TEST(RendererMaterial, FieldsMakeTheStartingMaterialWhenNoAssetIsNamed) {
  Engine engine;
  LoadInline(engine, "Fields", R"({"objects":[{"id":"a","name":"A","components":[
    {"type":"MeshRenderer","mesh":"sphere","color":[0,1,0,0.5],"emissionColor":[0.1,0.2,0.3,1],"transparent":true}]}]})");
  auto* renderer = engine.Find("A")->GetComponent<MeshRenderer>();
  const Material& m = renderer->GetMaterial();
  EXPECT_EQ(m.GetColor("_Color"), (Color{0, 1, 0, 0.5f}));
  EXPECT_EQ(m.GetColor("_EmissionColor"), (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_TRUE(m.transparent);
  ASSERT_TRUE(renderer->Mesh());
  EXPECT_EQ(renderer->Mesh()->name, "sphere");
}

TEST(RendererMaterial, AnUnknownColourPropertyWarnsAndChangesNothing) {
  Warnings warnings;
  Material m;
  m.SetColor("_TintColour", Color::Red());
  // White and black are what a new Material holds, so these two checks show that the red went into
  // neither colour.
  EXPECT_EQ(m.color, Color::White());
  EXPECT_EQ(m.emissionColor, Color::Black());
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("_EmissionColor"), std::string::npos) << "says what would work";
}

TEST(MaterialAssets, BadMaterialFilesAreLeftOutWithAWarningNamingTheFile) {
  struct Case {
    const char* name;
    const char* text;
    const char* says;
  };
  // Each row is a whole file and a piece of the warning it must cause. ShortColour, for instance,
  // is valid JSON, but its two numbers are neither the three nor the four a colour takes.
  const Case cases[] = {
      {"Truncated", R"({"color":[1,0,0)", "not a JSON object"},
      {"Misspelt", R"({"colour":[1,0,0,1]})", "unknown key \"colour\""},
      {"ShortColour", R"({"color":[1,0]})", "\"color\" must be [r,g,b] or [r,g,b,a]"},
      {"WordColour", R"({"emissionColor":"red"})", "\"emissionColor\" must be"},
      {"FiveFaces", R"({"faces":["a.png","b.png","c.png","d.png","e.png"]})", "six pictures"},
  };
  TempAssets assets;
  for (const auto& c : cases) {
    // The file goes to materials/<name>.json, while LoadMaterial below gets the bare name without
    // folder or extension.
    assets.Write(std::string("materials/") + c.name + ".json", c.text);
    // A new recorder per case keeps the count at one line per file; a shared one would add up over
    // the loop.
    Warnings warnings;
    EXPECT_EQ(LoadMaterial(c.name), nullptr) << c.name;
    ASSERT_EQ(warnings.lines.size(), 1u) << c.name;
    EXPECT_NE(warnings.lines[0].find(std::string(c.name) + ".json"), std::string::npos) << warnings.lines[0];
    EXPECT_NE(warnings.lines[0].find(c.says), std::string::npos) << warnings.lines[0];
  }
}

TEST(SkyMaterials, LoadFromSixFacesByResourceName) {
  TempAssets assets;
  for (const char* face : {"px", "nx", "py", "ny", "pz", "nz"}) {
    assets.WritePicture(std::string("skies/Skybox9/") + face + ".png", 4, 4, Color::Blue());
  }
  // No file is called Skybox9: the bare name has to lead to the folder skies/Skybox9 and its six
  // pictures.
  const auto sky = LoadMaterial("Skybox9");
  ASSERT_TRUE(sky);
  EXPECT_TRUE(sky->IsSky());
  EXPECT_EQ(sky->skyFaces[static_cast<int>(CubeFace::NegZ)]->width, 4);
  EXPECT_EQ(LoadMaterial("skies/Skybox9")->IsSky(), true) << "the folder path names it too";
}

TEST(SkyMaterials, EachFaceKeepsItsOwnPictureAndADamagedFaceIsNamed) {
  TempAssets assets;
  const char* faces[] = {"px", "nx", "py", "ny", "pz", "nz"};
  // The order matches faces, and skyFaces is read with the same index. Red and green are compared
  // below: px must give 255 and 0, nx 0 and 255, py 0 and 0.
  const Color colors[] = {Color::Red(), {0, 1, 0, 1}, Color::Blue(), Color::White(), Color::Black(), {1, 1, 0, 1}};
  for (int i = 0; i < 6; ++i) {
    // One size for all six (a cube map takes nothing else); the colours tell the faces apart.
    assets.WritePicture(std::string("skies/Colours/") + faces[i] + ".png", 2, 2, colors[i]);
    assets.WritePicture(std::string("skies/Damaged/") + faces[i] + ".png", 2, 2, colors[i]);
  }
  // Overwrites the good py picture from the loop, so the other five faces are sound and the
  // warning can only be about this one.
  assets.Write("skies/Damaged/py.png", "not a picture");
  const auto sky = LoadMaterial("Colours");
  ASSERT_TRUE(sky);
  for (int i = 0; i < 6; ++i) {
    auto& face = *sky->skyFaces[static_cast<size_t>(i)];
    EXPECT_EQ(face.width, 2) << faces[i];
    // Four bytes per pixel make 16 for a 2 x 2 picture. The assertion also guards the indexing
    // that follows.
    ASSERT_EQ(face.Pixels().size(), static_cast<size_t>(2) * 2 * 4) << faces[i];
    EXPECT_EQ(face.Pixels()[0], colors[i].r > 0 ? 255 : 0) << faces[i];
    EXPECT_EQ(face.Pixels()[1], colors[i].g > 0 ? 255 : 0) << faces[i];
  }
  Warnings warnings;
  EXPECT_EQ(LoadMaterial("Damaged"), nullptr);
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("face skies/Damaged/py.png:"), std::string::npos) << warnings.lines[0];
}

TEST(SkyMaterials, AMissingFaceOrResourceLeavesNoSkyAndSaysWhatIsMissing) {
  TempAssets assets;
  // The nz face is left out on purpose; it is the one the first warning must name.
  for (const char* face : {"px", "nx", "py", "ny", "pz"}) {
    assets.WritePicture(std::string("skies/Broken/") + face + ".png", 2, 2, Color::White());
  }
  Warnings warnings;
  EXPECT_EQ(LoadMaterial("Broken"), nullptr);
  EXPECT_EQ(LoadMaterial("Skybox42"), nullptr);
  ASSERT_EQ(warnings.lines.size(), 2u);
  EXPECT_NE(warnings.lines[0].find("nz.png not found"), std::string::npos) << warnings.lines[0];
  // Skybox42 has no folder at all, and the warning names the px face, with the path where it was
  // looked for.
  EXPECT_NE(warnings.lines[1].find("skies/Skybox42/px.png"), std::string::npos) << warnings.lines[1];
}

TEST(SkyMaterials, SceneSettingsSetTheSkyAndCodeSwitchesIt) {
  TempAssets assets;
  for (const char* sky : {"SkyA", "SkyB"}) {
    for (const char* face : {"px", "nx", "py", "ny", "pz", "nz"}) {
      assets.WritePicture(std::string("skies/") + sky + "/" + face + ".png", 2, 2, Color::White());
    }
  }
  Engine engine;
  LoadInline(engine, "Sky", R"({"objects":[{"id":"s","name":"Settings","components":[
    {"type":"RenderSettings","sky":"SkyA","ambientColor":[0.2,0.2,0.2,1]}]}]})");
  ASSERT_TRUE(SkyMaterial());
  EXPECT_EQ(SkyMaterial()->name, "SkyA");
  EXPECT_EQ(AmbientLight(), (Color{0.2f, 0.2f, 0.2f, 1}));

  SetSkyMaterial(LoadMaterial("SkyB"));
  EXPECT_EQ(SkyMaterial()->name, "SkyB");
  {
    Warnings warnings;
    // A material that is not a sky is refused and the old sky stays, unlike the null further down,
    // which takes the sky away. Code that passes on a failed load therefore clears the sky.
    SetSkyMaterial(LoadMaterial("SwitchBase"));  // a surface material, not a sky
    EXPECT_EQ(SkyMaterial()->name, "SkyB") << "refused";
    EXPECT_EQ(warnings.lines.size(), 1u);
  }
  SetSkyMaterial(LoadMaterial("NoSuchSky"));  // missing: no sky at all
  EXPECT_EQ(SkyMaterial(), nullptr);
  // Puts the shared lighting back so that the ambient colour of 0.2 set here does not reach later
  // tests.
  ResetSceneLighting();
}

}  // namespace
}  // namespace tb
