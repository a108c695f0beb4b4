// SPDX-License-Identifier: MIT
#include "audio/music_player.h"

#include "platform/core/log.h"
#include "platform/core/single_instance.h"

namespace tb {

// Plays one music track at a time through the AudioOutput on the player's own object. Each
// operation that starts a track goes through Start, which swaps the clip and plays it. Muting only
// changes the volume and starting a track does not restore it, so a track chosen while muted stays
// silent until UnmuteBGM.
void MusicPlayer::Describe(TypeBuilder<MusicPlayer>& t) {
  t.Field("BGM1", &MusicPlayer::BGM1, "menu track: title and stage select");
  t.Field("BGM2", &MusicPlayer::BGM2, "track of stages 1-5 and 16-20 and of the ending scene");
  t.Field("BGM3", &MusicPlayer::BGM3, "track of stages 6-10");
  t.Field("BGM4", &MusicPlayer::BGM4, "track of stages 11-15 and 21-25");
  t.Field("endingBGM", &MusicPlayer::endingBGM, "ending track");
  t.Operation("StartBGM1", &MusicPlayer::StartBGM1);
  t.Operation("StartBGM2", &MusicPlayer::StartBGM2);
  t.Operation("StartBGM3", &MusicPlayer::StartBGM3);
  t.Operation("StartBGM4", &MusicPlayer::StartBGM4);
  t.Operation("StartEndingBGM", &MusicPlayer::StartEndingBGM);
  t.Operation("StopBGM", &MusicPlayer::StopBGM);
  t.Operation("MuteBGM", &MusicPlayer::MuteBGM);
  t.Operation("UnmuteBGM", &MusicPlayer::UnmuteBGM);
  t.Static("instance", &MusicPlayer::instance);
}

// Returns null until a player exists, so callers must check the result. The static flag limits the
// warning to one per process, however often music is asked for.
MusicPlayer* MusicPlayer::Get() {
  static bool warned = false;
  if (!instance && !warned) {
    warned = true;
    log::Warning("no MusicPlayer exists yet: the first scene should hold one; music calls are ignored");
  }
  return instance;
}

// Claims the instance before looking for the output, so a player without an AudioOutput can still
// be the one Get returns; its calls then do nothing audible.
void MusicPlayer::OnCreate() {
  ClaimSingleInstance(this);
  audioSource = Object().GetComponent<AudioOutput>();
  if (!audioSource) {
    log::Warning("MusicPlayer on \"" + Object().Name() + "\" has no AudioOutput on its object: it stays silent");
  }
}

void MusicPlayer::OnFirstFrame() {
  // The menu track, unless the first scene already chose its own (a stage started directly: its
  // controller's creation hook runs before this player's first frame).
  if (!trackChosen_) StartBGM1();
}

void MusicPlayer::Start(const std::shared_ptr<AudioClip>& clip) {
  // Set before the output is checked, so a choice counts even when nothing can play, and
  // OnFirstFrame then leaves it alone.
  trackChosen_ = true;
  if (!audioSource) return;
  audioSource->SetClip(clip);
  audioSource->Play();
}

void MusicPlayer::StartBGM1() { Start(BGM1); }
void MusicPlayer::StartBGM2() { Start(BGM2); }
void MusicPlayer::StartBGM3() { Start(BGM3); }
void MusicPlayer::StartBGM4() { Start(BGM4); }
void MusicPlayer::StartEndingBGM() { Start(endingBGM); }

// Leaves trackChosen_ as it is: a stop before the first frame, with no track started yet, does not
// keep the menu track from starting.
void MusicPlayer::StopBGM() {
  if (audioSource) audioSource->Stop();
}

void MusicPlayer::MuteBGM() {
  if (audioSource) audioSource->SetVolume(0.0f);
}

void MusicPlayer::UnmuteBGM() {
  if (audioSource) audioSource->SetVolume(1.0f);
}

TILTBALL_COMPONENT(MusicPlayer);

}  // namespace tb
