// SPDX-License-Identifier: MIT
#include "stage/player.h"

#include "audio/music_player.h"
#include "common/names.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "services/admob_manager.h"
#include "stage/ball_contact_rules.h"
#include "stage/ball_drive.h"
#include "stage/progress_record.h"
#include "stage/stage_state.h"

namespace tb {

namespace {

// Runs the ball and the course of a stage from it. Contact and trigger reports write the ground
// and bridge flags into the shared stage state; OnTick reads them for the rolling sounds and
// prepares the steering vector, which OnPhysicsStep turns into force. The sideways factor goes the
// other way, from the physics step to the next tick. Goal and fail triggers lead to the outcome
// methods, and a fail continues through two delayed calls: this delay leads to the ad, the next
// one to the Continue offer.
constexpr float kFailAdDelay = 2.0f;        // s of game time from the fail to the ad request
constexpr float kFailContinueDelay = 2.0f;  // s from the ad request to the Continue offer

// The ball's sounds are scene data; a field left empty just stays silent (warned at set-up).
void SetVolume(AudioOutput* sound, float volume) {
  if (sound) sound->SetVolume(volume);
}
void SetPitch(AudioOutput* sound, float pitch) {
  if (sound) sound->SetPitch(pitch);
}
void SetMute(AudioOutput* sound, bool muted) {
  if (sound) sound->SetMute(muted);
}
void PlayOnce(AudioOutput* sound) {
  if (sound) sound->PlayOneShot();
}

}  // namespace

void Player::Describe(TypeBuilder<Player>& t) {
  t.Field("playerRollerSound", &Player::playerRollerSound, "rolling sound (loops all stage long)");
  t.Field("floorWallAtackSound", &Player::floorWallAtackSound, "impact on floors, walls and boxes");
  t.Field("goalSound", &Player::goalSound, "played once at the goal");
  t.Field("buttonSound", &Player::buttonSound, "floor switch pressed");
  t.Field("bouncySound", &Player::bouncySound, "bouncy surfaces and jump pads");
  t.Field("woodBridgeSound", &Player::woodBridgeSound, "rolling on wood (loops all stage long)");
  // ShowAdmob and ShowContinueButton are also the names passed to CallLater below, so a rename has
  // to change both places.
  t.Operation("StageClearAction", &Player::StageClearAction);
  t.Operation("ShowAdmob", &Player::ShowAdmob);
  t.Operation("ShowContinueButton", &Player::ShowContinueButton);
  // As with the GameController group, these names point at the shared state, so other stage code
  // sees the same values.
  stage::StageState& state = stage::RegisteredStorage();
  t.Static("rb", &state.rb);
  t.Static("horizontalValue", &state.horizontalValue);
  t.Static("isGround", &state.isGround);
  t.Static("isWoodBridge", &state.isWoodBridge);
  t.Static("goalFlg", &state.goalFlg);
  t.Static("gameoverFlg", &state.gameoverFlg);
  t.Static("endingFlg", &state.endingFlg);
}

// ---------------------------------------------------------------- set-up

void Player::OnFirstFrame() {
  RigidBody* body = Object().GetComponent<RigidBody>();
  if (!body) log::Warning("Player on \"" + Object().Name() + "\" has no RigidBody: the ball cannot move");
  // Publishes the body in the stage state; the methods below fetch it from there and not from a
  // member. Without a body it passes null, which they all test for.
  stage::SetBall(body, stage::kNeutralTiltOffset);
  // These three are set here and are not designer fields, so a scene cannot tune them.
  speed = stage::kDriveStrength;
  maxSpeed = stage::kMaxDriveSpeed;
  jumpPower = stage::kJumpPower;

  const struct {
    AudioOutput* sound;
    const char* field;
  } sounds[] = {{playerRollerSound, "playerRollerSound"},
                {floorWallAtackSound, "floorWallAtackSound"},
                {goalSound, "goalSound"},
                {buttonSound, "buttonSound"},
                {bouncySound, "bouncySound"},
                {woodBridgeSound, "woodBridgeSound"}};
  for (const auto& entry : sounds) {
    if (!entry.sound)
      log::Warning(std::string("Player: field \"") + entry.field + "\" is empty: that sound stays silent");
  }

  // The two rolling sounds run all stage long; only their volume makes them heard.
  if (playerRollerSound) playerRollerSound->Play();
  // Both loops start at volume 0 so that a ball at rest makes no sound; UpdateRollingSounds raises
  // them once it rolls.
  SetVolume(playerRollerSound, 0.0f);
  SetVolume(floorWallAtackSound, 0.0f);
  SetVolume(goalSound, 1.0f);
  SetVolume(buttonSound, 1.0f);
  // Only a starting level: a bounce or a jump sets this volume again from the speed before it
  // plays.
  SetVolume(bouncySound, 0.2f);
  if (woodBridgeSound) woodBridgeSound->Play();
  SetVolume(woodBridgeSound, 0.0f);
}

// ---------------------------------------------------------------- every frame

void Player::OnTick() {
  // Steering is stored, not applied: physics steps run at their own rate, and each uses the vector
  // from the latest frame.
  UpdateSteering();
  UpdateRollingSounds();
}

void Player::UpdateSteering() {
  const Vec3 tilt = input::Acceleration();
  // The development editor reports the raw tilt; every real build counts ~37 degrees up as level.
  const float offset = input::PlatformId() == input::kPlatformEditorMac ? 0.0f : stage::State().horizontalValue;
  Vec3 forward{};
  Vec3 right{};
  if (const Camera* camera = MainCamera()) {
    forward = camera->Forward();
    right = camera->Right();
  }
  // accelerationYStrength comes from the last driven step on the ground. It is 0 until the first
  // such step, so sideways steering starts with no strength.
  moveForward = stage::SteeringVector(tilt, offset, forward, right, accelerationYStrength);
  // Scaled by the frame's time here, then multiplied by kKeyForce in the physics step.
  keyX = input::GetAxis("Horizontal") * time::DeltaTime() * stage::kKeyInputScale;
  keyZ = input::GetAxis("Vertical") * time::DeltaTime() * stage::kKeyInputScale;
}

void Player::UpdateRollingSounds() {
  const stage::StageState& state = stage::State();
  if (state.pauseFlg) {
    // Muted and not stopped, so both loops carry on from where they are when play resumes.
    SetMute(playerRollerSound, true);
    SetMute(woodBridgeSound, true);
    return;
  }
  SetMute(playerRollerSound, false);
  SetMute(woodBridgeSound, false);
  if (!state.isGround) {
    // In the air the floor goes quiet; the wood keeps its last level until the ball lands.
    SetVolume(playerRollerSound, 0.0f);
    return;
  }
  const float s = Speed();
  // At 5 m/s this gives volume 0.65 and pitch 0.2.
  SetVolume(playerRollerSound, 0.13f * s);
  SetPitch(playerRollerSound, 0.04f * s);
  if (state.isWoodBridge) {
    log::Write("On The WoodBridge");
    SetVolume(woodBridgeSound, 0.6f * s);
    // The two factors make 0.1 per m/s: 0.5 at 5 m/s, against 0.2 for the ordinary rolling sound.
    SetPitch(woodBridgeSound, 0.2f * s * 0.5f);
  } else {
    SetVolume(woodBridgeSound, 0.0f);
  }
}

float Player::Speed() const {
  const RigidBody* body = stage::State().rb.Get();
  // Full 3D speed, so falling counts too. With no body it is 0, which keeps the speed-driven
  // sounds silent.
  return body ? body->Velocity().Length() : 0.0f;
}

// ---------------------------------------------------------------- every physics step

void Player::OnPhysicsStep() {
  RigidBody* body = stage::State().rb.Get();
  if (!body) return;
  if (!stage::State().isGround) {
    // In the air the tilt pushes at half strength, with no speed tier and no key force.
    // accelerationYStrength keeps its last ground value.
    body->AddForce(moveForward * speed / 2.0f);
    return;
  }
  const stage::DriveTier tier = stage::GroundDriveTier(Speed(), maxSpeed);
  // At or above maxSpeed the step adds no force, so the drive cannot push the ball any faster; the
  // sideways factor also stays as it was.
  if (!tier.drives) return;
  // Takes effect with the next UpdateSteering: the moveForward used on the next line was built
  // with the earlier factor.
  accelerationYStrength = tier.sidewaysStrength;
  body->AddForce(moveForward * speed * tier.forceFactor);
  // Keys push along the world's x and z axes, whatever way the camera faces, and without the
  // tier's factor.
  body->AddForce({keyX * stage::kKeyForce, 0.0f, keyZ * stage::kKeyForce});
}

// ---------------------------------------------------------------- contacts

void Player::OnContactBegin(const Contact& contact) {
  switch (stage::SoundOnContactBegin(contact.other->Tag())) {
    case stage::ContactSound::Impact:
      // Louder for a faster ball: 0.6 at 3 m/s. The level is set before the sound is played, so
      // each hit starts with its own.
      SetVolume(floorWallAtackSound, 0.2f * Speed());
      SetPitch(floorWallAtackSound, 0.4f);
      PlayOnce(floorWallAtackSound);
      break;
    case stage::ContactSound::Bounce:
      SetVolume(bouncySound, 0.1f * Speed());
      PlayOnce(bouncySound);
      break;
    case stage::ContactSound::None: break;
  }
}

void Player::OnContactContinue(const Contact& contact) {
  // Repeated for as long as the contact lasts, which is what restores the flag after OnContactEnd
  // has cleared it.
  if (stage::IsGroundContact(contact.other->Tag())) stage::SetGrounded(true);
}

void Player::OnContactEnd(const Contact& contact) {
  // Even when another ground piece still touches: its next report grounds the ball again.
  if (stage::IsGroundContact(contact.other->Tag())) stage::SetGrounded(false);
}

void Player::OnTriggerEntered(const Contact& contact) {
  switch (stage::ReactionOnTriggerEntered(contact.other->Tag())) {
    case stage::TriggerReaction::Goal: ReachGoal(); break;
    case stage::TriggerReaction::Fail: Fail(); break;
    case stage::TriggerReaction::Jump: Jump(jumpPower); break;
    // Half as much force again as an ordinary pad.
    case stage::TriggerReaction::HighJump: Jump(jumpPower * 1.5f); break;
    case stage::TriggerReaction::Switch: PlayOnce(buttonSound); break;
    case stage::TriggerReaction::WoodBridge: stage::SetOnWoodBridge(true); break;
    case stage::TriggerReaction::None: break;
  }
}

void Player::OnTriggerOccupied(const Contact& contact) {
  // Some triggers count as ground too, so the ball gets the ground drive and rolling sound while
  // inside them.
  if (stage::IsGroundTrigger(contact.other->Tag())) stage::SetGrounded(true);
}

void Player::OnTriggerLeft(const Contact&) { stage::SetOnWoodBridge(false); }

void Player::Jump(float force) {
  // A single push, made once per entry into the pad; holding the ball inside adds no more.
  if (RigidBody* body = stage::State().rb.Get()) body->AddForce({0.0f, force, 0.0f});
  // The force acts in the next step, so this is the speed the ball came in with.
  SetVolume(bouncySound, 0.1f * Speed());
  PlayOnce(bouncySound);
}

// ---------------------------------------------------------------- outcomes

void Player::ReachGoal() {
  PlayOnce(goalSound);
  SetVolume(playerRollerSound, 0.0f);
  // Stopped as well as silenced, because later ticks may set the volume again and would otherwise
  // bring the loop back.
  if (playerRollerSound) playerRollerSound->Stop();

  // The last stage returns from this branch, so neither StageClearAction nor stage::Clear runs for
  // it here.
  if (scene::ActiveName() == scenes::StageName(scenes::kStageCount)) {
    // The ending: no freeze, the ending sequence takes over.
    if (MusicPlayer* music = MusicPlayer::Get()) music->StopBGM();
    stage::BeginEnding();
    // A kinematic body no longer answers to forces, so the steering that still runs cannot move
    // the ball during the ending.
    if (RigidBody* body = stage::State().rb.Get()) body->SetKinematic(true);
    return;
  }

  // The clear is recorded before stage::Clear changes the state of play.
  StageClearAction();
  stage::Clear();
}

void Player::StageClearAction() {
  const int stageNumber = scenes::StageNumber(scene::ActiveName());
  if (stageNumber == 0) return;  // not a stage: nothing to record
  // A plain flag per stage: clearing the same stage again writes the same 1.
  prefs::SetInt(stage::ClearKey(stageNumber), 1);
}

void Player::Fail() {
  // The stage state changes at once; only the ad and the offer wait. The ad is requested 2 s after
  // the fail and Continue follows 2 s later, at 4 s.
  stage::Fail();
  CallLater("ShowAdmob", kFailAdDelay);
}

void Player::ShowAdmob() {
  // Without an ads manager the request is skipped but the chain goes on, so the player still gets
  // the Continue offer.
  if (AdmobManager* ads = AdmobManager::Get()) ads->viewInterstitial();
  log::Write("Admobが表示されました");
  CallLater("ShowContinueButton", kFailContinueDelay);
}

// Last link of the fail chain, kept as a method of its own so that CallLater can reach it by name.
void Player::ShowContinueButton() { stage::OfferContinue(); }

TILTBALL_COMPONENT(Player);

}  // namespace tb
