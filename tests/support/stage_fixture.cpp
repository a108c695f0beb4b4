// SPDX-License-Identifier: MIT
#include "stage_fixture.h"

#include "audio/music_player.h"
#include "platform/audio/audio.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "services/admob_manager.h"
#include "stage/game_controller.h"
#include "stage/player.h"
#include "stage/stage_state.h"

namespace tb::test {

// Plays the test stage under a test's control: input values are set on the fixture, and stepping
// the runtime carries them to the device. Unlike queued events, they stay in force until the test
// changes them. Setup clears the process-wide stage state, builds a runtime and starts the title
// scene; other scenes are entered from there.
void HandInput::Poll(input::InputDevice& device, const input::InputFrame&) {
  device.SetAcceleration(accel);
  device.SetTouchCount(touches);
  device.SetAxisValue(input::Axis::Horizontal, horizontal);
  device.SetAxisValue(input::Axis::Vertical, vertical);
}

LogLines::LogLines() {
  // Only Info lines are kept, so warnings never affect Count.
  id_ = log::AddHandler([this](log::Level level, std::string_view line) {
    if (level == log::Level::Info) lines_.emplace_back(line);
  });
}

LogLines::~LogLines() { log::RemoveHandler(id_); }

int LogLines::Count(std::string_view line) const {
  int count = 0;
  for (const auto& entry : lines_) count += entry == line;
  return count;
}

// Called before the runtime is built and again after it is gone, because these statics outlive a
// single test.
void ResetStageState() {
  stage::Reset();
  MusicPlayer::instance = nullptr;
  AdmobManager::instance = nullptr;
}

void StageTest::SetUp() {
  ResetStageState();
  log::SetEchoToStderr(false);
  assets::SetRoots({TILTBALL_TEST_DATA "/stage"});
  RuntimeOptions options;
  options.memoryPrefs = true;
  std::string error;
  runtime = Runtime::Create(options, &error);
  ASSERT_TRUE(runtime) << error;
  // The runtime is given the address of a fixture member, which has to outlive it; TearDown
  // destroys the runtime first.
  runtime->SetInputSource(&input);
  // The title scene brings the persistent music player and ads manager, as the game's first
  // scenes do; its first frame starts the menu track.
  ASSERT_EQ(runtime->Start("Title"), "");
  Frames(1);
}

void StageTest::TearDown() {
  // The runtime goes before the reset, so whatever its destruction does to the stage state is
  // wiped as well.
  runtime.reset();
  ResetStageState();
  assets::SetRoots(assets::DefaultRoots());
  log::SetEchoToStderr(true);
}

void StageTest::Frames(int count) {
  for (int i = 0; i < count; ++i) runtime->Step();
}

void StageTest::Enter(std::string_view sceneName) {
  scene::Load(sceneName);
  Frames(1);
  ASSERT_EQ(SceneName(), sceneName);
}

void StageTest::EnterAndStart(std::string_view sceneName) {
  Enter(sceneName);
  // 34 frames of 1/60 s are about 0.57 s.
  Frames(34);  // the fade-in
  input.touches = 1;
  Frames(1);
  // The touch lasts one frame and must be taken back by hand, or Poll would report it again in
  // later frames.
  input.touches = 0;
  ASSERT_FALSE(stage::State().pauseFlg) << "the first touch starts play";
}

void StageTest::Click(std::string_view buttonName) {
  ASSERT_TRUE(ui::Click(buttonName)) << "cannot press " << buttonName;
}

bool StageTest::Shown(std::string_view name) const { return scene::Find(name) != nullptr; }

GameObject& StageTest::Ball() const {
  GameObject* ball = scene::Find("Player");
  EXPECT_TRUE(ball);
  return *ball;
}

RigidBody& StageTest::BallBody() const { return *Ball().GetComponent<RigidBody>(); }

void StageTest::PlaceBall(Vec3 position) {
  Ball().GetTransform().SetPosition(position);
  // Without this the ball would carry its old speed on from the new place.
  BallBody().SetVelocity({});
}

// Usable only while the music player exists: ResetStageState sets the instance to null.
AudioOutput& StageTest::Music() const { return *MusicPlayer::instance->Object().GetComponent<AudioOutput>(); }

const std::string& StageTest::SceneName() const { return scene::ActiveName(); }

float StageTest::TimeScale() const { return runtime->GetEngine().TimeScale(); }

}  // namespace tb::test
