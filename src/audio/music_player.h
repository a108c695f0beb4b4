// SPDX-License-Identifier: MIT
// MusicPlayer: the background music. One player lives for the whole run: the first one created
// keeps its object across scene loads and every later copy removes itself, so a track plays on
// while scenes change. Callers pick the track through `instance`; each Start* plays its clip from
// the beginning, also when that clip is already playing.
//
// Its object carries the AudioOutput it plays on (expected to loop, in the mixer group "BGM").
#pragma once

#include <memory>

#include "platform/audio/audio.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace tb {

class MusicPlayer : public Component {
 public:
  // The surviving player; never cleared by the game (tests may reset it).
  inline static MusicPlayer* instance = nullptr;

  // ---- designer fields ----
  std::shared_ptr<AudioClip> BGM1;       // menu track (title, stage select)
  std::shared_ptr<AudioClip> BGM2;       // stages 1-5 and 16-20, the ending scene
  std::shared_ptr<AudioClip> BGM3;       // stages 6-10
  std::shared_ptr<AudioClip> BGM4;       // stages 11-15 and 21-25
  std::shared_ptr<AudioClip> endingBGM;  // ending track

  static void Describe(TypeBuilder<MusicPlayer>& t);

  // `instance`, or null after one warning when no scene has brought a player yet.
  static MusicPlayer* Get();

  // ---- operations ----
  void StartBGM1();
  void StartBGM2();
  void StartBGM3();
  void StartBGM4();
  void StartEndingBGM();
  void StopBGM();
  void MuteBGM();    // volume 0; playback goes on silently
  void UnmuteBGM();  // volume 1

  // ---- hooks ----
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  void Start(const std::shared_ptr<AudioClip>& clip);

  AudioOutput* audioSource = nullptr;
  bool trackChosen_ = false;  // a Start* has run
};

}  // namespace tb
