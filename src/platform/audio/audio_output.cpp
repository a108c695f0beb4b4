// SPDX-License-Identifier: MIT
#include "platform/audio/audio_output.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/output_registry.h"
#include "platform/core/log.h"

namespace tb {
namespace {
// More one-shots of one output in a single frame would only add up to a louder click.
constexpr int kMaxOneShotsPerFrame = 8;
}  // namespace

// The list owns nothing: outputs enter in OnCreate() and must leave through Unregister() before
// they die, because the audio system follows these pointers every update. Being a local static, it
// is built on first use, whatever the order of static initialization.
std::vector<AudioOutput*>& output_registry::Outputs() {
  static std::vector<AudioOutput*> outputs = [] {
    std::vector<AudioOutput*> list;
    list.reserve(256);
    return list;
  }();
  return outputs;
}

AudioSystem*& output_registry::CurrentSystem() {
  static AudioSystem* system = nullptr;
  return system;
}

void AudioOutput::Describe(TypeBuilder<AudioOutput>& t) {
  t.Field("clip", &AudioOutput::clip, "sound file to play, e.g. \"sounds/goal.wav\"");
  t.Field("volume", &AudioOutput::volume, "linear gain; 1 as recorded, above 1 plays at full volume");
  t.Field("pitch", &AudioOutput::pitch, "playback rate; 2 = an octave up; 0 or below holds the sound silent");
  t.Field("loop", &AudioOutput::loop, "start again at the end of the clip");
  t.Field("playOnStart", &AudioOutput::playOnStart, "play when the scene (or the object) starts");
  t.Field("mute", &AudioOutput::mute, "silent while playing on");
  t.Field("group", &AudioOutput::group, "mixer group: \"BGM\", \"SE\" or empty for the master");
  t.Field("playing", &AudioOutput::playing_, "whether the clip is playing (state, read only)");
  t.Operation("Play", &AudioOutput::Play);
  t.Operation("Stop", &AudioOutput::Stop);
  t.Operation("PlayOneShot", &AudioOutput::PlayOneShot);
  t.Operation("Mute", &AudioOutput::Mute);
  t.Operation("Unmute", &AudioOutput::Unmute);
}
TILTBALL_COMPONENT(AudioOutput);

void AudioOutput::WarnIfUnknownGroup() {
  // Warns once per group name set through SetGroup(), which clears the flag again.
  if (AudioMixer::IsGroup(group) || warnedGroup_) return;
  warnedGroup_ = true;
  log::Warning("audio output on \"" + Object().Name() + "\": no mixer group \"" + group +
               "\" (\"BGM\", \"SE\" or empty); it plays on the master");
}

void AudioOutput::Play() {
  playing_.value = clip != nullptr;
  // A kStop bit from earlier in the frame stays set. Apply() handles stops before restarts, so
  // Stop() followed by Play() ends the old one-shots and still starts the clip. Without a clip
  // only the main playback is stopped.
  pending_ |= clip ? kRestart : kStopMain;
}

void AudioOutput::Stop() {
  playing_.value = false;
  // Dropping kRestart makes Play() followed by Stop() in one frame start nothing. One-shots still
  // waiting are dropped below, while kStop ends those already sounding.
  pending_ = (pending_ & ~unsigned(kRestart)) | kStop;
  pendingOneShots_ = 0;
}

void AudioOutput::PlayOneShot() {
  // Only a count is kept, so the clip that sounds is the one set when Apply() runs.
  if (clip && pendingOneShots_ < kMaxOneShotsPerFrame) ++pendingOneShots_;
}

void AudioOutput::SetMute(bool muted) { mute = muted; }

void AudioOutput::SetVolume(float linearGain) { volume = linearGain; }

void AudioOutput::SetPitch(float rate) { pitch = rate; }

void AudioOutput::SetLoop(bool looping) { loop = looping; }

void AudioOutput::SetClip(std::shared_ptr<AudioClip> newClip) {
  if (newClip == clip) return;
  clip = std::move(newClip);
  // A Play() still waiting to be applied counts as playback too, so the new clip stays silent
  // until Play() is called again.
  if (playing_.value || (pending_ & kRestart)) {
    playing_.value = false;
    pending_ = (pending_ & ~unsigned(kRestart)) | kStopMain;
  }
}

void AudioOutput::SetGroup(std::string_view mixerGroup) {
  group = std::string(mixerGroup);
  warnedGroup_ = false;
  WarnIfUnknownGroup();
}

float AudioOutput::EffectiveGain() const { return GainWith(AudioMixer::Game().GroupGain(group)); }

float AudioOutput::GainWith(float groupGain) const {
  if (mute || !(volume > 0.0f)) return 0.0f;  // also NaN
  // Volume is capped before the group gain is applied: volume 3 in a group at 0.5 gives 0.5, not
  // 1. The outer clamp covers groups above 0 dB, such as volume 0.5 times gain 4, which ends at 1.
  return std::clamp(std::min(volume, 1.0f) * groupGain, 0.0f, 1.0f);
}

double AudioOutput::PlaybackTime() const {
  AudioSystem* system = output_registry::CurrentSystem();
  // While a restart waits, the voice still holds the previous playback, whose position would be
  // wrong for the new one.
  if (!system || !playing_.value || mainVoice_ < 0 || (pending_ & kRestart)) return 0.0;
  return system->VoiceTime(mainVoice_);
}

int AudioOutput::OneShotsPlaying() const { return oneShotVoices_ + pendingOneShots_; }

void AudioOutput::OnCreate() {
  WarnIfUnknownGroup();
  // The flag prevents a second entry in the list, which would make each update apply this output
  // twice.
  if (!registered_) {
    output_registry::Outputs().push_back(this);
    registered_ = true;
  }
}

void AudioOutput::OnEnabled() {
  if (playOnStart) Play();
}

void AudioOutput::OnDisabled() { Stop(); }

void AudioOutput::OnDestroy() { Unregister(); }

AudioOutput::~AudioOutput() { Unregister(); }

void AudioOutput::Unregister() {
  if (!registered_) return;
  // Voices point back to their owner, so they must be released before this output goes away.
  // OnDestroy() and the destructor both come here, and the second call returns early.
  if (AudioSystem* system = output_registry::CurrentSystem()) system->Forget(*this);
  auto& outputs = output_registry::Outputs();
  outputs.erase(std::remove(outputs.begin(), outputs.end(), this), outputs.end());
  registered_ = false;
}

}  // namespace tb
