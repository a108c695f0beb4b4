// SPDX-License-Identifier: MIT
// SDL events pushed into the real event pump, as a player's devices would deliver them.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/haptics/haptics.h"
#include "platform/input/input.h"
#include "platform/input/input_device.h"
#include "platform/input/input_system.h"
#include "platform/input/screen.h"
#include "platform/input/sdl_source.h"

namespace tb::input {
namespace {

// Feeds keys, mouse, fingers, window events and virtual controllers through SdlSource and checks
// what the game-facing input functions report. A test queues events or sets a virtual pad's state,
// then calls Frame, which polls the InputSystem with a fixed step of 1/60 s; the checks follow
// that poll. SDL starts once for the whole suite while each test gets its own source and
// InputSystem, so plugged-in pads have to be detached by the test that made them. The last test
// needs no SDL start-up, as it only checks the conversion of sensor readings.
class SdlInput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Keeps joystick input from depending on window focus, as the suite opens no window.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_Quit(); }
  void SetUp() override {
    source = std::make_unique<SdlSource>();
    input.SetSource(source.get());
  }
  // The counter goes up before the poll, so a test's first frame is 1. A time scale of 0 stands
  // for a paused game while unscaled time keeps advancing, and the frame counts in the tests rely
  // on the 1/60 s step.
  void Frame(float timeScale = 1.0f) {
    input.Poll({.frame = ++frame, .unscaledSeconds = 1.0f / 60, .timeScale = timeScale});
  }
  // SDL_PushEvent copies the event, so a local one will do. The repeat field stays 0 even when a
  // test sends a second press for a key already held.
  static void Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
  }
  // SDL gives finger positions as fractions of the surface, 0 to 1, not as pixels.
  static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  // Leaves xrel and yrel at 0, so the pointer gets a new position without any relative movement
  // that could tilt the device.
  static void MouseTo(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }
  // A virtual game controller plugged in, seen by the source (its added event takes a frame) and
  // opened for the test to set its buttons and axes; null when SDL cannot make one.
  SDL_Joystick* PlugInPad() {
    padIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
    if (padIndex < 0) return nullptr;
    Frame();
    return SDL_JoystickOpen(padIndex);
  }
  // The test's own handle is closed before the device goes away; the frame afterwards lets the
  // source take in the removal and drop its controller.
  void Unplug(SDL_Joystick* pad) {
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(padIndex);
    Frame();
  }
  InputSystem input;
  std::unique_ptr<SdlSource> source;
  long frame = 0;
  int padIndex = -1;
};

TEST_F(SdlInput, ArrowsAndWasdDriveTheSmoothedAxes) {
  Key(SDL_SCANCODE_D, true);
  for (int i = 0; i < 10; ++i) Frame();
  // Ten frames are 1/6 s and give 0.5, so the axis climbs at 3 per second.
  EXPECT_NEAR(GetAxis("Horizontal"), 0.5f, 1e-4f);
  Key(SDL_SCANCODE_D, false);
  Key(SDL_SCANCODE_UP, true);
  // Twenty frames at that rate are just enough for Vertical to go from 0 to 1, while Horizontal
  // has only 0.5 to lose.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FLOAT_EQ(GetAxis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(GetAxis("Vertical"), 1.0f);
  Key(SDL_SCANCODE_UP, false);
}

TEST_F(SdlInput, TiltKeysTiltTheVirtualDeviceFromItsRestPose) {
  Frame();
  EXPECT_EQ(Acceleration(), VirtualTilt::ReadingFor({}));
  Key(SDL_SCANCODE_L, true);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FLOAT_EQ(Acceleration().x, kSidewaysRange) << "right edge down";
  Key(SDL_SCANCODE_L, false);
  Key(SDL_SCANCODE_I, true);
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_NEAR(Acceleration().x, 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(Acceleration().y, -0.6f + kForwardRange) << "top edge down";
  Key(SDL_SCANCODE_I, false);
}

TEST_F(SdlInput, MouseMovementTiltsOnlyWhileTheGameRuns) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  // The cursor arriving in the window (or focus coming back) is a jump, not a tilt. At start-up
  // SDL reports both, each followed by a motion measured from a stale spot.
  e.motion.xrel = 600;
  for (Uint8 arrival : {SDL_WINDOWEVENT_ENTER, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = arrival;
    SDL_PushEvent(&window);
    // Queued right behind the window event so that both arrive in one poll. In the virtual tilt
    // test 60 counts make half a tilt, so 600 taken as movement would be a full one.
    SDL_PushEvent(&e);
    Frame();
  }
  EXPECT_FLOAT_EQ(Acceleration().x, 0.0f);
  e.motion.xrel = 60;
  e.motion.x = 300;
  e.motion.y = 200;
  e.motion.xrel = 60;
  SDL_PushEvent(&e);
  // The same motion event has two effects that are checked apart: the pointer moves even at time
  // scale 0, the tilt does not.
  Frame(/*timeScale=*/0.0f);
  EXPECT_FLOAT_EQ(Acceleration().x, 0.0f) << "paused: the cursor moves freely";
  EXPECT_EQ(MousePosition(), (Vec2{300, 200}));
  SDL_PushEvent(&e);
  Frame();
  EXPECT_GT(Acceleration().x, 0.0f);
}

TEST_F(SdlInput, TheFirstFingerIsThePrimaryPointer) {
  // Unequal sides show that each axis is scaled by its own size: 0.5 * 1000 and 0.25 * 2000 both
  // give 500.
  screen::SetSize(1000, 2000);
  Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
  Frame();
  EXPECT_EQ(TouchCount(), 1);
  EXPECT_TRUE(GetMouseButtonDown(0));
  EXPECT_EQ(MousePosition(), (Vec2{500, 500}));
  // Were this finger to take over the pointer, it would jump to (900, 1800).
  Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
  Frame();
  EXPECT_EQ(TouchCount(), 2);
  EXPECT_FALSE(GetMouseButtonDown(0)) << "a second finger is no new press";
  EXPECT_EQ(MousePosition(), (Vec2{500, 500}));
  // The pointer belongs to finger 7, so lifting it gives the release edge although finger 8 is
  // still down and counted.
  Finger(SDL_FINGERUP, 7, 0.5f, 0.25f);
  Frame();
  EXPECT_TRUE(GetMouseButtonUp(0));
  EXPECT_EQ(TouchCount(), 1);
  Finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
  Frame();
  EXPECT_EQ(TouchCount(), 0);
  // The screen size is not part of the fixture, so it is put back for the tests that follow.
  screen::SetSize(screen::kHeadlessWidth, screen::kHeadlessHeight);
}

TEST_F(SdlInput, AControllerPluggedInWhilePlayingTiltsWithItsStickAndUnpluggingIsSafe) {
  SDL_Joystick* joystick = PlugInPad();  // the added event opens it in the source
  ASSERT_TRUE(joystick) << SDL_GetError();
  ASSERT_EQ(source->ControllerCount(), 1);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  Frame();
  Frame();
  // Two frames are enough here, where the tilt keys are given 20: the stick's position is used as
  // it is, without easing.
  EXPECT_FLOAT_EQ(Acceleration().x, kSidewaysRange);
  Unplug(joystick);
  EXPECT_EQ(source->ControllerCount(), 0);
  EXPECT_FLOAT_EQ(Acceleration().x, 0.0f) << "the stick's tilt goes with the controller";
}

TEST_F(SdlInput, AControllersDpadPushesTheBallAndItsAButtonPressesAtThePointer) {
  SDL_Joystick* joystick = PlugInPad();
  ASSERT_TRUE(joystick) << SDL_GetError();
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FLOAT_EQ(GetAxis("Horizontal"), -1.0f) << "eased like the arrow keys";
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_RELEASED);

  // The pointer is placed before the button goes down, since A has no position of its own.
  MouseTo(120, 340);
  Frame();
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  Frame();
  EXPECT_TRUE(GetMouseButtonDown(0));
  EXPECT_EQ(MousePosition(), (Vec2{120, 340}));
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
  Frame();
  EXPECT_TRUE(GetMouseButtonUp(0));
  Unplug(joystick);
}

// Space and Enter press at the pointer like a controller's A; a held key repeating is one press.
TEST_F(SdlInput, RumbleReachesEveryOpenControllerScaledByStrengthAndStops) {
  struct Motors {
    int calls = 0;
    Uint16 low = 0;
    Uint16 high = 0;
  } motors;
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.userdata = &motors;
  // The lambda captures nothing so that it converts to SDL's plain function pointer; the motors
  // come in through userdata. Returning 0 tells SDL that the rumble worked.
  desc.Rumble = [](void* data, Uint16 low, Uint16 high) {
    auto* m = static_cast<Motors*>(data);
    ++m->calls;
    m->low = low;
    m->high = high;
    return 0;
  };
  padIndex = SDL_JoystickAttachVirtualEx(&desc);
  if (padIndex < 0) GTEST_SKIP() << "SDL cannot make a virtual controller here: " << SDL_GetError();
  Frame();  // the source opens it
  ASSERT_EQ(source->ControllerCount(), 1);
  haptics::SdlRumble rumble;
  rumble.Rumble(0.5f, 0.1f);
  EXPECT_EQ(motors.calls, 1);
  // 0.5 * 65535 is 32767.5, cut to 0x7FFF. The light motor gets 0.25 * 65535 = 16383.75, cut to
  // 0x3FFF.
  EXPECT_EQ(motors.low, 0x7FFF) << "the heavy motor follows the strength";
  EXPECT_EQ(motors.high, 0x3FFF) << "the light one its square: a soft hit is a dull one";
  rumble.Rumble(1.0f, 0.1f);
  EXPECT_EQ(motors.low, 0xFFFF);
  rumble.Stop();
  EXPECT_EQ(motors.low, 0);
  EXPECT_EQ(motors.high, 0);
  // Detached before motors goes out of scope, because the virtual pad keeps a pointer to it. The
  // test opened no handle of its own, so there is none to close.
  SDL_JoystickDetachVirtual(padIndex);
  Frame();
}

TEST_F(SdlInput, SpaceAndEnterPressAtThePointer) {
  for (SDL_Scancode key : {SDL_SCANCODE_SPACE, SDL_SCANCODE_RETURN}) {
    Key(key, true);
    Frame();
    EXPECT_TRUE(GetMouseButtonDown(0)) << SDL_GetScancodeName(key);
    // This event does not carry SDL's repeat mark, so the source has to tell from the key already
    // being held that it is no new press.
    Key(key, true);  // the key's auto-repeat
    Frame();
    EXPECT_FALSE(GetMouseButtonDown(0));
    EXPECT_TRUE(GetMouseButton(0));
    Key(key, false);
    Frame();
    EXPECT_TRUE(GetMouseButtonUp(0));
    Frame();
    EXPECT_FALSE(GetMouseButton(0));
  }
}

// The right stick moves the pointer, so a controller alone reaches the menus' buttons; a light
// touch inside the dead zone leaves it where it is, and it stops at the screen's edge.
TEST_F(SdlInput, AControllersRightStickMovesThePointer) {
  screen::SetSize(540, 960);
  SDL_Joystick* joystick = PlugInPad();
  ASSERT_TRUE(joystick) << SDL_GetError();
  MouseTo(50, 500);
  Frame();
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, 32767 / 10);  // inside the dead zone
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(MousePosition(), (Vec2{50, 500}));
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  for (int i = 0; i < 30; ++i) Frame();  // half a second at full lean
  // 30 frames are 0.5 s, so 450 pixels mean 900 pixels per second at full lean.
  EXPECT_NEAR(MousePosition().x, 50 + 450, 2.0f);
  EXPECT_NEAR(MousePosition().y, 500, 1e-3f);
  // Another second would carry the pointer 900 pixels further, far past the edge, but it stops at
  // the last column, 540 - 1.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(MousePosition().x, 539.0f) << "held at the right edge";
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, 0);
  Unplug(joystick);
}

TEST_F(SdlInput, EventsReachListenersAfterInputHasSeenThem) {
  int seen = 0;
  const int id = source->AddEventListener([&](const SDL_Event& e) {
    if (e.type == SDL_QUIT) ++seen;
  });
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  Frame();
  EXPECT_EQ(seen, 1);
  EXPECT_TRUE(source->QuitRequested());
  // The second quit event is still polled, but with the listener gone the count has to stay at 1.
  source->RemoveEventListener(id);
  SDL_PushEvent(&e);
  Frame();
  EXPECT_EQ(seen, 1);
}

TEST(SensorToGame, APhoneUprightReadsMinusOneOnY) {
  const float upright[3] = {0, SDL_STANDARD_GRAVITY, 0};
  // SDL's reading at rest points away from the earth in m/s^2; the game's points down in units of
  // g, hence the division and the change of sign. The negated zeros compare equal to 0.
  EXPECT_EQ(SensorToGame(upright), (Vec3{-0.0f, -1.0f, -0.0f}));
  const float rightEdgeDown[3] = {-SDL_STANDARD_GRAVITY * 0.5f, SDL_STANDARD_GRAVITY * 0.8f, 0};
  EXPECT_FLOAT_EQ(SensorToGame(rightEdgeDown).x, 0.5f);
}

}  // namespace
}  // namespace tb::input
