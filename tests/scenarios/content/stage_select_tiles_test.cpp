// SPDX-License-Identifier: MIT
// The stage select screen's tiles as the game draws them: a cleared stage wears its star and its
// best time, an open one only its number, a locked one its padlock; and everything a tile shows
// stays inside the tile.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>

#include "content_support.h"

namespace tb::test {
namespace {

using nlohmann::json;

TEST(StageSelectTiles, ClearedOpenAndLockedStagesEachLookTheirOwn) {
  ContentRun run;
  const std::string data = (run.Dir() / "data").string();
  // Stages 1 to 3 cleared (3 without a time), so 4 is open but not cleared; 5 on are locked.
  for (const auto& [key, value] : std::map<std::string, std::string>{{"Stage1ClearKEY", "1"},
                                                                     {"Stage2ClearKEY", "1"},
                                                                     {"Stage3ClearKEY", "7"},
                                                                     {"Stage1BestTime", "21183"},
                                                                     {"Stage2BestTime", "30500"}}) {
    ASSERT_EQ(run.Tool({"prefs", "set", key, value, "--data-dir", data}).exitCode, 0);
  }
  std::vector<std::string> watch;
  for (int n = 1; n <= 6; ++n) {
    for (const char* part : {"ClearMark", "BestTime", "Stage"}) {
      watch.push_back(std::string(part) + std::to_string(n) + (std::string(part) == "Stage" ? "Btn" : ""));
    }
  }
  const SimRun sim = run.Sim("StageSelect", 3, {}, watch);
  ASSERT_EQ(sim.tool.exitCode, 0) << sim.tool.output;
  struct Row {
    int stage;
    bool star;
    const char* time;
    const char* picture;
  } rows[] = {
      {1, true, "0:21.18", "ui/stage_clear.png"}, {2, true, "0:30.50", "ui/stage_clear.png"},
      {3, true, "", "ui/stage_clear.png"},        {4, false, "", "ui/stage_clear.png"},
      {5, false, "", "ui/stage_locked.png"},      {6, false, "", "ui/stage_locked.png"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("stage " + std::to_string(row.stage));
    const std::string n = std::to_string(row.stage);
    const json mark = sim.Dump("ClearMark" + n, 3);
    ASSERT_TRUE(mark.is_object());
    EXPECT_EQ(mark.value("active", true), row.star) << "the star marks cleared stages only";
    EXPECT_EQ(sim.Dump("BestTime" + n, 3)["components"]["Text"]["text"], row.time);
    EXPECT_EQ(sim.Dump("Stage" + n + "Btn", 3)["components"]["Image"]["sprite"], row.picture);
  }
}

// Read from the scene file: each label's box, centred on the tile (150 x 150), stays on the tile's
// face, inside the rim and shadow round its edge.
TEST(StageSelectTiles, NumberAndTimeSitInsideTheirTile) {
  std::ifstream file(std::string(TILTBALL_SCENES_DIR) + "/StageSelect.json");
  const json scene = json::parse(file);
  std::map<std::string, json> rects;
  std::map<std::string, std::string> names, parents;
  for (const json& object : scene["objects"]) {
    const std::string id = object.value("id", "");
    names[id] = object.value("name", "");
    parents[id] = object.value("parent", "");
    for (const json& component : object.value("components", json::array())) {
      if (component["type"] == "RectTransform") rects[id] = component;
    }
  }
  int checked = 0;
  for (const auto& [id, name] : names) {
    if (name.rfind("BestTime", 0) != 0 && name.rfind("Text", 0) != 0) continue;
    const std::string tile = parents[id];
    ASSERT_EQ(names[tile].rfind("Stage", 0), 0u) << name << " sits on a stage tile";
    const json& own = rects[id];
    const double rim = 8.0;  // canvas units: the raised edge of the tile's picture
    const double halfTile = rects[tile]["sizeDelta"][1].get<double>() / 2 - rim;
    const double y = own["anchoredPosition"][1], h = own["sizeDelta"][1];
    EXPECT_LE(std::abs(y) + h / 2, halfTile) << name << " runs over its tile's edge";
    ++checked;
  }
  EXPECT_EQ(checked, 50) << "a number and a time on each of the 25 tiles";
}

}  // namespace
}  // namespace tb::test
