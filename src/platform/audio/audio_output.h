// SPDX-License-Identifier: MIT
// AudioOutput: the component that plays a clip.
//
// Changes take effect at the end of the frame's ticks (the audio system applies them all at once),
// but the component's own state answers at once: IsPlaying() is true right after Play().
// Writing a field directly (volume, pitch, mute, group, loop, clip) works like its setter.
//
// - Play() starts the clip from its beginning, also when it is already playing.
// - PlayOneShot() plays the clip once more on top, on a voice of its own; several may overlap.
//   One-shots follow the output's volume, pitch, mute and group while they last, and Stop()
//   ends them too. They do not count for IsPlaying().
// - Mute keeps playing silently: the playback position goes on, and unmuting is heard from
//   wherever the sound has got to.
// - Volume is a linear gain; above 1 plays at full volume, below 0 as silence.
// - Pitch is the playback rate (2 = twice as fast, an octave up). OpenAL refuses a pitch of 0, so
//   a pitch of 0 or below holds the sound silent where it is (still playing, position frozen)
//   until the pitch is positive again.
// - Setting another clip stops the current playback (not the one-shots).
// - Hiding the object stops its sound; showing it again starts it when `playOnStart` is set.
//   A new scene's outputs with `playOnStart` start with the scene (their creation).
// - A null clip plays nothing: Play() leaves IsPlaying() false.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

// A flag the state dumps show but scene files may not set (the dump's "playing").
struct ReadOnlyFlag {
  bool value = false;
};
template <>
struct FieldCodec<ReadOnlyFlag> {
  static constexpr FieldKind kKind = FieldKind::Bool;
  static std::string Check(const Json&, const ReferenceChecker&) {
    return "is playback state, read only; use playOnStart to start with the scene";
  }
  static void Read(ReadOnlyFlag&, const Json&, const ReferenceResolver&) {}
  static void Write(Json& out, const ReadOnlyFlag& v) { field_codec::WriteBool(out, v.value); }
};

class AudioSystem;

class AudioOutput : public Component {
 public:
  // ---- designer fields (also the state dumps) ----
  std::shared_ptr<AudioClip> clip;  // asset name, e.g. "sounds/goal.wav"; null plays nothing
  float volume = 1.0f;              // linear gain; 1 = as recorded, above 1 = full volume
  float pitch = 1.0f;               // playback rate; 0 or below holds the sound silent
  bool loop = false;                // start again at the end
  bool playOnStart = false;         // start playing when the scene (or the object) starts
  bool mute = false;                // silent while playing on
  std::string group;                // mixer group: "BGM", "SE" or "" (master)

  static void Describe(TypeBuilder<AudioOutput>& t);

  // ---- operations ----
  void Play();
  void Stop();
  void PlayOneShot();
  void Mute() { SetMute(true); }
  void Unmute() { SetMute(false); }
  void SetMute(bool muted);
  bool IsMuted() const { return mute; }
  float Volume() const { return volume; }
  void SetVolume(float linearGain);
  float Pitch() const { return pitch; }
  void SetPitch(float rate);
  bool Loop() const { return loop; }
  void SetLoop(bool looping);
  const std::shared_ptr<AudioClip>& Clip() const { return clip; }
  void SetClip(std::shared_ptr<AudioClip> newClip);
  const std::string& Group() const { return group; }
  void SetGroup(std::string_view mixerGroup);

  // Whether the clip is playing (set by Play(), cleared by Stop() or when a clip without loop
  // ends). Muted, held (pitch <= 0) and silenced-by-the-mixer sounds are still playing.
  bool IsPlaying() const { return playing_.value; }
  // Seconds into the clip of the current playback; 0 when stopped.
  double PlaybackTime() const;
  // One-shots of this output still sounding.
  int OneShotsPlaying() const;
  // The linear gain this output sends to the speakers now: volume clamped to 0..1, times the
  // mixer group's gain, 0 while muted.
  float EffectiveGain() const;

  ~AudioOutput() override;
  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  // Playback changes the audio system has yet to apply. Volume, pitch, mute, group and loop need
  // no flag: the system compares them with what it last applied, so writing a field directly
  // works as well as its setter.
  enum Pending : unsigned {
    kRestart = 1u << 0,   // start the clip from the beginning
    kStop = 1u << 1,      // stop the playback and the one-shots
    kStopMain = 1u << 2,  // stop the playback only (the clip changed)
  };
  // What the voices of this output were last given.
  struct Applied {
    float gain = -1.0f;  // impossible value: the first update always pushes
    float pitch = 0.0f;
    bool held = false;
    bool loop = false;
  };
  float GainWith(float groupGain) const;
  void WarnIfUnknownGroup();
  void Unregister();

  ReadOnlyFlag playing_;
  unsigned pending_ = 0;
  Applied applied_;
  int pendingOneShots_ = 0;  // PlayOneShot() calls not yet applied
  int mainVoice_ = -1;       // the system's voice for Play(), -1 when none
  int oneShotVoices_ = 0;    // the system's voices playing this output's one-shots
  bool registered_ = false;
  bool warnedGroup_ = false;
};

}  // namespace tb
