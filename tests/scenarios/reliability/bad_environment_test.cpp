// SPDX-License-Identifier: MIT
// The game where things are missing or broken: no sound device, no display, a data folder that
// cannot be written, missing sounds, pictures and fonts, a damaged preferences file, a damaged
// scene. Each gives one clear message, and the game plays on wherever it can.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/runtime/runtime.h"
#include "reliability_support.h"

namespace tb {
namespace {

const std::string kData = std::string(TILTBALL_TEST_DATA) + "/reliability";

void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// The crate of the test scenes, as the last dump of a `--trace - --watch Crate` run shows it.
struct LastDump {
  long frame = -1;
  double crateHeight = 1e9;
};

LastDump ReadTrace(const std::string& out) {
  LastDump last;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    const auto json = nlohmann::json::parse(line, nullptr, false);
    if (!json.is_object() || !json.contains("dump")) continue;
    last.frame = json.value("frame", -1L);
    if (json.contains("position")) last.crateHeight = json["position"][1].get<double>();
  }
  return last;
}

std::vector<std::string> Sim(const std::string& scene, const std::filesystem::path& dataDir) {
  return {"sim",     "--scene", scene,     "--frames", "120", "--data-dir", dataDir.string(),
          "--trace", "-",       "--watch", "Crate"};
}

// The game played on: all 120 frames ran and the crate fell onto the floor.
void ExpectPlayedOn(const test::GameResult& result) {
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const LastDump last = ReadTrace(result.out);
  EXPECT_EQ(last.frame, 120) << result.err;
  EXPECT_LT(last.crateHeight, 1.0) << "the crate did not fall: physics did not run";
}

struct PlayOnCase {
  const char* name;
  const char* scene;
  // Prepares the data folder and the run.
  std::function<void(const std::filesystem::path& dataDir, test::GameRun& run)> prepare;
  std::vector<std::string> onceEach;  // each of these appears on exactly one line of stderr
};

TEST(BadEnvironment, EachFaultIsOneMessageAndThePlayGoesOn) {
  const std::vector<PlayOnCase> cases = {
      {"read-only data folder",
       "Plain",
       [](const std::filesystem::path& dir, test::GameRun& run) {
         std::filesystem::create_directories(dir);
         run.unprivileged = true;  // root writes anywhere
         // The game and its scene from where "nobody" may read them, whatever folder holds the build.
         const auto top = dir.parent_path();
         std::filesystem::copy_file(TILTBALL_EXE, top / "tiltball");
         std::filesystem::create_directories(top / "assets" / "scenes");
         std::filesystem::copy_file(kData + "/scenes/Plain.json", top / "assets" / "scenes" / "Plain.json");
         run.executable = (top / "tiltball").string();
         run.set[0] = "TILTBALL_ASSETS=" + (top / "assets").string();
         test::OpenToOthers(dir);
         using std::filesystem::perms;
         std::filesystem::permissions(dir,
                                      perms::owner_read | perms::owner_exec | perms::others_read | perms::others_exec);
       },
       {"cannot save progress"}},
      {"full data folder",
       "Plain",
       [](const std::filesystem::path&, test::GameRun& run) { run.fileSizeLimit = 0; },
       {"cannot save progress"}},
      {"damaged preferences file",
       "Plain",
       [](const std::filesystem::path& dir, test::GameRun&) {
         Write(dir / "prefs.sqlite3", std::string(4096, '\x5a'));
       },
       {"is damaged"}},
      {"missing sound, picture and font",
       "MissingAssets",
       [](const std::filesystem::path&, test::GameRun&) {},
       {"no_such_sound", "no_such_picture", "NoSuchFont"}},
      {"no font installed",
       "MissingAssets",
       [](const std::filesystem::path&, test::GameRun& run) {
         run.set.push_back("TILTBALL_FONT=/nonexistent/DejaVuSans.ttf");
         run.set.push_back("TILTBALL_FONT_JA=/nonexistent/VL-Gothic-Regular.ttf");
       },
       {"no UI font"}},
  };
  for (const PlayOnCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const auto dataDir = dir.path() / "data";
    test::GameRun run;
    run.set = {"TILTBALL_ASSETS=" + kData, "ALSOFT_DRIVERS=null"};
    c.prepare(dataDir, run);
    run.args = Sim(c.scene, dataDir);
    const test::GameResult result = test::RunGame(run);
    if (run.unprivileged && result.exitCode == 126) {
      ADD_FAILURE() << "cannot run as an unprivileged user here";
      continue;
    }
    ExpectPlayedOn(result);
    for (const std::string& text : c.onceEach)
      EXPECT_EQ(test::CountLines(result.err, text), 1) << text << "\n" << result.err;
  }
}

// A damaged first scene stops the run with the file and the place named; the same scene asked
// for from a menu leaves the menu working.
TEST(BadEnvironment, DamagedSceneIsNamedAndTheMenuStays) {
  test::TempDir dir;
  const std::string damaged = "{\n  \"objects\": [\n    {\"id\": \"floor\", \"components\": [{\"type\": \"BoxCo";
  Write(dir.path() / "scenes" / "Stage1.json", damaged);
  test::GameRun run;
  run.set = {"TILTBALL_ASSETS=" + dir.path().string() + ":" + std::string(TILTBALL_TEST_DATA) + "/menus",
             "ALSOFT_DRIVERS=null"};

  run.args = {"sim", "--scene", "Stage1", "--frames", "5", "--data-dir", (dir.path() / "data").string()};
  const test::GameResult first = test::RunGame(run);
  EXPECT_EQ(first.exitCode, 1);
  EXPECT_NE(first.err.find("Stage1.json"), std::string::npos) << first.err;
  EXPECT_NE(first.err.find("line 3"), std::string::npos) << "the place in the file is named\n" << first.err;

  run.args = {"prefs", "set", "Stage11ClearKEY", "1", "--data-dir", (dir.path() / "data").string()};
  ASSERT_EQ(test::RunGame(run).exitCode, 0);
  Write(dir.path() / "click.jsonl",
        "{\"frame\": 30, \"click\": \"Stage1Btn\"}\n{\"frame\": 400, \"click\": \"Stage12Btn\"}\n");
  run.args = {"sim",
              "--scene",
              "StageSelect",
              "--frames",
              "1200",
              "--data-dir",
              (dir.path() / "data").string(),
              "--input",
              (dir.path() / "click.jsonl").string(),
              "--trace",
              "-"};
  const test::GameResult menu = test::RunGame(run);
  EXPECT_EQ(test::CountLines(menu.err, "Stage1.json"), 1) << menu.err;
  // Another button still works: the menu went on after the failed load.
  EXPECT_NE(menu.out.find("\"name\":\"Stage12\""), std::string::npos) << menu.err;
}

// Runs `body` in a child process (so that its environment and the sound library's one-time
// set-up stay there) and returns its exit code.
int InChild(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int code = body();
    std::fflush(nullptr);
    _exit(code != 0 ? code : ::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(BadEnvironment, NoSoundDeviceWarnsOnceAndPlaysSilently) {
  const int code = InChild([] {
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);  // no backend opens: as on a machine without sound
    setenv("TILTBALL_ASSETS", kData.c_str(), 1);
    test::Warnings warnings;
    RuntimeOptions options;
    options.audio = RuntimeAudio::Device;
    options.memoryPrefs = true;
    std::string error;
    auto runtime = Runtime::Create(options, &error);
    if (!runtime) {
      ADD_FAILURE() << error;
      return 1;
    }
    EXPECT_EQ(runtime->Start("Plain"), "");
    for (int i = 0; i < 120; ++i) runtime->Step();
    EXPECT_EQ(warnings.Count("without sound"), 1);
    EXPECT_EQ(warnings.lines.size(), 1u) << warnings.lines.back();
    const GameObject* crate = runtime->GetEngine().Find("Crate");
    EXPECT_TRUE(crate && crate->GetTransform().Position().y < 1.0f);
    return 0;
  });
  EXPECT_EQ(code, 0);
}

// Playing needs a window: without any display that is one line and exit 1. Screenshots and
// the headless tools draw offscreen or not at all, and run.
TEST(BadEnvironment, NoDisplayIsOneLineForPlayAndTheToolsStillRun) {
  test::TempDir dir;
  test::GameRun run;
  run.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  run.set = {"TILTBALL_ASSETS=" + kData, "ALSOFT_DRIVERS=null"};
  run.args = {"--scene", "Plain", "--data-dir", dir.path().string()};
  const test::GameResult play = test::RunGame(run);
  EXPECT_EQ(play.exitCode, 1);
  EXPECT_EQ(test::CountLines(play.err, ""), 1) << "one line\n" << play.err;
  EXPECT_NE(play.err.find("display"), std::string::npos) << play.err;

  const auto png = dir.path() / "shot.png";
  run.args = {"shot", "--scene", "Plain", "--frames", "2", "--out", png.string(), "--data-dir", dir.path().string()};
  const test::GameResult shot = test::RunGame(run);
  EXPECT_EQ(shot.exitCode, 0) << shot.err;
  EXPECT_TRUE(std::filesystem::exists(png));

  run.args = Sim("Plain", dir.path() / "data");
  ExpectPlayedOn(test::RunGame(run));
}

}  // namespace
}  // namespace tb
