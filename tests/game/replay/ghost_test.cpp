// SPDX-License-Identifier: MIT
// Ghosts: the track of a run round-trips through its file, a ghost raced in a stage follows the
// track in step with the stage clock without touching the run, and the replays folder keeps and
// takes in tracks and runs without losing any.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "alloc_counter.h"
#include "persistent_managers.h"
#include "platform/physics/physics.h"
#include "platform/runtime/runtime.h"
#include "replay/final_state.h"
#include "replay/ghost_race.h"
#include "replay/replay_library.h"
#include "replay/replay_player.h"
#include "replay/replay_store.h"
#include "replay/replay_text.h"
#include "replay/run_tracker.h"
#include "temp_dir.h"

namespace tb::replay {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Replay Solution(const std::string& stage) {
  Replay run;
  std::string error;
  EXPECT_TRUE(ReadFile(fs::path(TILTBALL_SOLUTIONS) / (stage + ".replay"), run, error)) << error;
  return run;
}

// Plays a recorded run headless; `each` sees every frame after it has run.
struct Played {
  std::string finalDigest;
  GhostTrack track;  // as the game's own recording takes it
};
Played Play(const Replay& run, GhostRace* race, const std::function<void(Engine&)>& each = {}) {
  auto runtime = test::FreshHeadlessRuntime();
  Engine& engine = runtime->GetEngine();
  ReplayPlayer player(run);
  RunTracker tracker(engine, runtime->Input(), {.record = true, .source = "test", .bestTimes = false});
  Played played;
  tracker.SetOnRun([&](const Replay&) { played.track = tracker.Ghost(); });
  runtime->SetInputSource(&player);
  engine.AddSystem(&player);
  engine.AddSystem(&tracker);
  if (race) engine.AddSystem(race);
  EXPECT_EQ(runtime->Start(run.scene), "");
  while (!player.Finished()) {
    runtime->Step(player.FrameSeconds());
    if (each) each(engine);
  }
  played.finalDigest = FinalDigest(engine);
  tracker.Finish();
  if (race) engine.RemoveSystem(race);
  engine.RemoveSystem(&tracker);
  engine.RemoveSystem(&player);
  runtime->SetInputSource(nullptr);
  return played;
}

TEST(GhostTrack, RoundTripsThroughItsFileAndIsReadBetweenSamples) {
  GhostTrack track{
      .scene = "Stage3",
      .replayCheck = "1957f67d49406b76",
      .step = 0.02,
      .positions = {{0, 0.5f, 0}, {0.1f, 0.5f, 0.3f}, {0.3f, 0.75f, 0.9f}, {1.0f / 3, -2.5e-7f, 12345.678f}}};
  test::TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteGhostFile(dir / "run.ghost", track, error)) << error;
  GhostTrack back;
  ASSERT_TRUE(ReadGhostFile(dir / "run.ghost", back, error)) << error;
  EXPECT_EQ(back.scene, track.scene);
  EXPECT_EQ(back.replayCheck, track.replayCheck);
  EXPECT_EQ(back.step, track.step);
  ASSERT_EQ(back.positions.size(), track.positions.size());
  for (size_t i = 0; i < track.positions.size(); ++i) EXPECT_TRUE(back.positions[i] == track.positions[i]) << i;

  struct Case {
    double seconds;
    Vec3 expected;
  };
  for (const Case& c :
       {Case{-1.0, {0, 0.5f, 0}}, Case{0.0, {0, 0.5f, 0}}, Case{0.01, {0.05f, 0.5f, 0.15f}},
        Case{0.03, {0.2f, 0.625f, 0.6f}}, Case{0.04, {0.3f, 0.75f, 0.9f}}, Case{9.0, track.positions[3]}}) {
    EXPECT_LT(Distance(track.PositionAt(c.seconds), c.expected), 1e-5f) << c.seconds;
  }

  // Cut short, edited, or no track at all: refused with the file named, and `out` untouched.
  const std::string text = GhostToText(track);
  std::string edited = text;
  edited.replace(edited.find("0.1,0.5,0.3"), 11, "0.1,0.5,9.3");
  for (const std::string& bad : {text.substr(0, text.size() - 30), edited, std::string("tiltball-replay 1\n")}) {
    GhostTrack out = back;
    EXPECT_FALSE(GhostFromText(bad, "bad.ghost", out, error));
    EXPECT_EQ(error.rfind("bad.ghost:", 0), 0u) << error;
    EXPECT_EQ(out.positions.size(), back.positions.size());
  }
}

// Racing a run's own ghost: the ghost sits on the ball all the way, and the run comes out the
// same, bit for bit, as without it.
TEST(GhostRace, FollowsTheTrackInStepWithTheStageClockAndLeavesTheRunAlone) {
  const Replay run = Solution("Stage1");
  const Played alone = Play(run, nullptr);
  EXPECT_EQ(alone.finalDigest, run.finalDigest);
  ASSERT_GT(alone.track.Duration(), 5.0);

  ChooseGhost({.track = alone.track, .label = "test"});
  GhostRace race({.replaysFolder = {}, .always = true});
  float farthest = 0.0f;
  float travelled = 0.0f;
  Vec3 last{};
  bool checked = false, colliderFree = true;
  const Played raced = Play(run, &race, [&](Engine&) {
    GameObject* ghost = scene::Find("GhostBall");
    GameObject* ball = scene::Find("Player");
    if (!ghost || !ball) return;
    if (!checked) {
      checked = true;
      colliderFree = !ghost->GetComponent<Collider>() && !ghost->GetComponent<RigidBody>();
      last = ghost->GetTransform().Position();
    }
    const Vec3 at = ghost->GetTransform().Position();
    travelled += Distance(at, last);
    last = at;
    farthest = std::max(farthest, Distance(at, ball->GetTransform().Position()));
  });
  ClearGhostChoice();
  ASSERT_TRUE(checked) << "no GhostBall was shown";
  EXPECT_TRUE(colliderFree);
  EXPECT_GT(travelled, 20.0f);
  EXPECT_LT(farthest, 0.05f);
  EXPECT_EQ(raced.finalDigest, alone.finalDigest);
  EXPECT_EQ(GhostToText(raced.track), GhostToText(alone.track));
}

TEST(GhostRace, RacingAllocatesNothingInASteadyFrame) {
  const Replay run = Solution("Stage1");
  GhostTrack track{.scene = "Stage1", .replayCheck = "", .step = kGhostStep, .positions = {}};
  for (int i = 0; i < 3000; ++i) track.positions.push_back({0, 0.5f, i * 0.05f});
  ChooseGhost({.track = track, .label = "test"});
  GhostRace race({.replaysFolder = {}, .always = true});
  size_t before = 0;
  long frame = 0;
  size_t during = 1;
  bool shown = false;
  Play(run, &race, [&](Engine&) {
    if (++frame == 240) before = HeapAllocationCount();
    if (frame == 360) during = HeapAllocationCount() - before;
    if (frame == 300) shown = scene::Find("GhostBall") != nullptr;
  });
  ClearGhostChoice();
  EXPECT_TRUE(shown);
  EXPECT_EQ(during, 0u);
}

// The best run's track goes beside it and is raced only while it belongs to that run.
TEST(GhostFiles, TheBestRunKeepsItsTrackBesideIt) {
  test::TempDir dir;
  ReplayStore store(dir / "replays");
  Replay run = Solution("Stage1");
  GhostTrack track{.scene = "Stage1", .replayCheck = "", .step = kGhostStep, .positions = {{0, 0.5f, 0}, {0, 0.5f, 1}}};
  std::string error;
  ASSERT_TRUE(store.Keep(run, &track, error)) << error;
  const std::optional<GhostTrack> best = BestGhost(store.Folder(), "Stage1");
  ASSERT_TRUE(best);
  EXPECT_EQ(best->positions.size(), 2u);
  EXPECT_EQ(best->replayCheck, ReplayCheckOf(ReadText(store.BestFile("Stage1"))));
  // A faster clear kept without a track: the old track is gone with the old best.
  run.clearTime -= 1.0;
  ASSERT_TRUE(store.Keep(run, nullptr, error)) << error;
  EXPECT_FALSE(BestGhost(store.Folder(), "Stage1"));
  EXPECT_FALSE(fs::exists(GhostFileFor(store.BestFile("Stage1"))));
}

// Importing: good runs come in with their tracks; a file that is no replay stays where it was,
// untouched, with its reason; nothing kept before changes.
TEST(GhostFiles, ImportTakesGoodRunsAndRefusesAMalformedFileLosingNothing) {
  test::TempDir dir;
  const fs::path replays = dir / "replays";
  ReplayStore store(replays);
  std::string error;
  const Replay run = Solution("Stage2");
  ASSERT_TRUE(store.Keep(run, error)) << error;
  const std::string bestBefore = ReadText(store.BestFile("Stage2"));

  const fs::path in = ImportFolder(replays);
  fs::create_directories(in);
  const std::string good = ToText(Solution("Stage1"));
  std::ofstream(in / "friend.replay", std::ios::binary) << good;
  GhostTrack track{
      .scene = "Stage1", .replayCheck = ReplayCheckOf(good), .step = kGhostStep, .positions = {{0, 0.5f, 0}}};
  ASSERT_TRUE(WriteGhostFile(in / "friend.ghost", track, error)) << error;
  const std::string damaged = good.substr(0, good.size() / 2);
  std::ofstream(in / "broken.replay", std::ios::binary) << damaged;
  Replay menu;
  menu.scene = "Title";
  std::ofstream(in / "menu.replay", std::ios::binary) << ToText(menu);

  const ImportReport report = ImportRuns(replays);
  EXPECT_EQ(report.imported, 1);
  ASSERT_EQ(report.refused.size(), 2u);
  EXPECT_NE(report.refused[0].find("broken.replay"), std::string::npos) << report.refused[0];
  EXPECT_NE(report.refused[0].find("cut short"), std::string::npos) << report.refused[0];
  EXPECT_NE(report.refused[1].find("not a run of a stage"), std::string::npos) << report.refused[1];
  EXPECT_EQ(ReadText(in / "broken.replay"), damaged);
  EXPECT_FALSE(fs::exists(in / "friend.replay"));
  EXPECT_EQ(ReadText(store.BestFile("Stage2")), bestBefore);

  const std::vector<KeptRun> kept = ListRuns(replays, "Stage1");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].kind, KeptRun::Kind::Imported);
  EXPECT_TRUE(kept[0].hasGhost);
  EXPECT_EQ(ReadText(kept[0].file), good);

  // Exported again, with its track beside it.
  fs::path written;
  ASSERT_TRUE(ExportRun(replays, kept[0], written, error)) << error;
  EXPECT_EQ(ReadText(written), good);
  EXPECT_TRUE(fs::exists(GhostFileFor(written)));
}

TEST(GhostFiles, WorldRunsFetchedToWatchKeepOnlyTheNewestWithTheirTracks) {
  test::TempDir dir;
  const fs::path replays = dir / "replays";
  const fs::path world = WorldRunsFolder(replays);
  fs::create_directories(world);
  const auto now = fs::file_time_type::clock::now();
  for (int run = 1; run <= 5; ++run) {
    const fs::path file = world / ("run-" + std::to_string(run) + ".replay");
    std::ofstream(file) << "run " << run;
    std::ofstream(GhostFileFor(file)) << "track " << run;
    // Written in the order 3, 1, 5, 2, 4: the names say nothing of their age.
    const int order[] = {0, 2, 4, 1, 5, 3};
    fs::last_write_time(file, now - std::chrono::minutes(10 - order[run]));
  }
  std::ofstream(world / "notes.txt") << "not a run";
  KeepNewestWorldRuns(replays, 2);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(world)) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left,
            (std::vector<std::string>{"notes.txt", "run-2.ghost", "run-2.replay", "run-4.ghost", "run-4.replay"}));
  KeepNewestWorldRuns(dir / "nowhere", 2);  // no folder yet: nothing to do
}

}  // namespace
}  // namespace tb::replay
