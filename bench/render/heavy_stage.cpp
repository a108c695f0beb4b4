// SPDX-License-Identifier: MIT
#include "heavy_stage.h"

#include <cstdio>

namespace tb::render_bench {
namespace {

// Builds the text of a large stage scene by joining JSON fragments. Vec, Object and Label each
// return one fragment, and HeavyStageJson places the objects by arithmetic on their index, so the
// same tile count gives the same scene. Nothing is escaped on the way, so ids, tags and texts must
// already be valid inside a JSON string.
std::string Vec(float x, float y, float z) {
  char text[96];
  std::snprintf(text, sizeof text, "[%g,%g,%g]", x, y, z);
  return text;
}

// The id doubles as the name. Position, scale and rotation must be finished JSON arrays, as Vec
// returns them, and components is the inside of the list, without its brackets.
std::string Object(const std::string& id, const std::string& tag, const std::string& position, const std::string& scale,
                   const std::string& components, const std::string& rotation = "[0,0,0]") {
  return R"({"id":")" + id + R"(","name":")" + id + R"(","tag":")" + tag + R"(","position":)" + position +
         R"(,"rotation":)" + rotation + R"(,"scale":)" + scale + R"(,"components":[)" + components + "]}";
}

std::string Label(const std::string& id, const std::string& text, float y, float size) {
  return R"({"id":")" + id + R"(","name":")" + id + R"(","components":[
      {"type":"RectTransform","anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"anchoredPosition":[0,)" +
         std::to_string(y) + R"(],"sizeDelta":[-80,160]},
      {"type":"Text","text":")" +
         text + R"(","fontSize":)" + std::to_string(size) + R"(,"color":[1,1,1,1]}]})";
}

}  // namespace

std::string HeavyStageJson(int tilesPerSide) {
  std::string objects;
  auto add = [&](const std::string& object) {
    // The separator goes in front of every object but the first, because JSON allows no trailing
    // comma.
    if (!objects.empty()) objects += ",\n";
    objects += object;
  };
  const float tile = 2.0f;
  // Half the floor's width: 20 tiles of 2 give 20, so tile centres run from -20 + 1 = -19 to 19 on
  // both axes.
  const float half = tile * static_cast<float>(tilesPerSide) / 2.0f;
  // The floor: a checker of two tints on one textured tile.
  for (int z = 0; z < tilesPerSide; ++z) {
    for (int x = 0; x < tilesPerSide; ++x) {
      const bool dark = (x + z) % 2 == 1;
      // Numbering row by row keeps the ids unique. The scale of 1.96 on a spacing of 2 leaves a
      // narrow gap between tiles.
      add(Object("tile" + std::to_string(z * tilesPerSide + x), "Floor",
                 Vec(static_cast<float>(x) * tile - half + 1, -0.25f, static_cast<float>(z) * tile - half + 1),
                 Vec(tile * 0.98f, 0.5f, tile * 0.98f),
                 std::string(R"({"type":"MeshRenderer","texture":"textures/floor_tile.png","color":)") +
                     (dark ? "[0.78,0.8,0.86,1]" : "[0.92,0.93,0.96,1]") + "}"));
    }
  }
  // Walls along the edges.
  for (int i = 0; i < tilesPerSide; ++i) {
    // The same centres as the tiles, so each wall piece lines up with one row. With 20 tiles the
    // walls stand at x = -20.25 and 20.25, and half their thickness of 0.5 brings the inner faces
    // to the floor's edge.
    const float p = static_cast<float>(i) * tile - half + 1;
    add(Object("wallW" + std::to_string(i), "Floor", Vec(-half - 0.25f, 0.5f, p), Vec(0.5f, 1, tile),
               R"({"type":"MeshRenderer","color":[0.45,0.5,0.6,1]})"));
    add(Object("wallE" + std::to_string(i), "Floor", Vec(half + 0.25f, 0.5f, p), Vec(0.5f, 1, tile),
               R"({"type":"MeshRenderer","color":[0.45,0.5,0.6,1]})"));
  }
  // Raised platforms, switches, boxes.
  for (int i = 0; i < 24; ++i) {
    // Each platform is turned 0.7 * 30 = 21 degrees further about Y than the one before. They form
    // four rows of six at heights 1.5, 2.5 and 3.5; on 20 tiles x runs from -16 to 14 and z from
    // -14 to 13.
    const float a = static_cast<float>(i) * 0.7f;
    add(Object("platform" + std::to_string(i), "MoveFloor",
               Vec(-half + 4 + static_cast<float>(i % 6) * 6, 1.5f + static_cast<float>(i % 3),
                   -half + 6 + static_cast<float>(i / 6) * 9),
               Vec(3, 0.3f, 3),
               R"({"type":"MeshRenderer","texture":"textures/metal_plate.png","color":[0.8,0.8,0.85,1]})",
               Vec(0, a * 30, 0)));
  }
  for (int i = 0; i < 8; ++i) {
    // Two rows of four: x is -6, -2, 2 or 6, and z is 4 or 8. Odd switches are blue and even ones
    // red, but only the first of each colour gets a glowing emission.
    const float x = -6 + static_cast<float>(i % 4) * 4, z = 4 + static_cast<float>(i / 4) * 4;
    add(Object("switch" + std::to_string(i), i % 2 ? "BlueButton" : "RedButton", Vec(x, 0.03f, z),
               Vec(1.2f, 0.06f, 1.2f),
               std::string(R"({"type":"MeshRenderer","mesh":"cylinder","color":)") +
                   (i % 2 ? "[0.12,0.12,0.55,1]" : "[0.55,0.12,0.12,1]") + R"(,"emissionColor":)" +
                   (i < 2 ? (i % 2 ? "[0,0,1,1]" : "[1,0,0,1]") : "[0,0,0,1]") + "}"));
  }
  for (int i = 0; i < 16; ++i) {
    // Two rows of eight at a spacing of 2.2, so x runs from -8 to 7.4 and z is 10 or 12.2.
    add(Object("box" + std::to_string(i), "Box",
               Vec(-8 + static_cast<float>(i % 8) * 2.2f, 0.5f, 10 + static_cast<float>(i / 8) * 2.2f), Vec(1, 1, 1),
               R"({"type":"MeshRenderer","texture":"textures/crate.png"})"));
  }
  add(Object("goal", "Goal", Vec(0, 0.02f, half - 3), Vec(3, 0.04f, 3),
             R"({"type":"MeshRenderer","texture":"textures/goal_checker.png"})"));
  // The render benchmark finds "Player", "camera" and "sun" by these names and uses the results
  // unchecked, so a rename here needs one there.
  add(Object("Player", "Player", Vec(0, 0.5f, 0), Vec(1, 1, 1),
             R"({"type":"MeshRenderer","mesh":"sphere","color":[0.95,0.45,0.15,1]})"));
  // Placed at the ball's position plus (0, 4, -5), the same offset the benchmark keeps while the
  // camera follows the ball.
  add(Object("camera", "MainCamera", Vec(0, 4.5f, -5), Vec(1, 1, 1), R"({"type":"Camera","fieldOfView":60})",
             Vec(24, 0, 0)));
  add(Object("sun", "Untagged", Vec(0, 10, 0), Vec(1, 1, 1),
             R"({"type":"DirectionalLight","color":[1,0.97,0.9,1],"intensity":0.9})", Vec(55, -35, 0)));
  add(Object("settings", "Untagged", Vec(0, 0, 0), Vec(1, 1, 1),
             R"({"type":"RenderSettings","sky":"Skybox2","ambientColor":[0.45,0.47,0.52,1]})"));
  // The stage UI: a canvas with a pause button, the ready panel and two labels.
  add(R"({"id":"canvas","name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"id":"pause","name":"PauseButton","components":[
      {"type":"RectTransform","anchorMin":[1,1],"anchorMax":[1,1],"pivot":[1,1],"anchoredPosition":[-40,-40],"sizeDelta":[160,160]},
      {"type":"Image","color":[1,1,1,0.9]}]},
    {"id":"ready","name":"ReadyPanel","components":[
      {"type":"RectTransform","anchorMin":[0.1,0.4],"anchorMax":[0.9,0.6],"sizeDelta":[0,0]},
      {"type":"Image","color":[0,0,0,0.45]}],"children":[)" +
      Label("readyText", "Touch to start", -40, 96) + R"(]},
    )" +
      Label("stageText", "STAGE 25", -40, 72) + "," + Label("fpsText", "60.0 FPS", -200, 48) + "]}");
  // With 20 tiles per side the list holds 494 top-level objects: 400 tiles, 40 wall pieces, 24
  // platforms, 8 switches, 16 boxes and 6 single ones.
  return "{\"objects\":[\n" + objects + "\n]}";
}

}  // namespace tb::render_bench
