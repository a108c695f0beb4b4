// SPDX-License-Identifier: MIT
// The background music: one player for the whole run, tracks picked by the stages.
#include <gtest/gtest.h>

#include "audio/music_player.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "stage_fixture.h"

namespace tb::test {
namespace {

using MusicPlayback = StageTest;

TEST_F(MusicPlayback, TheFirstPlayerStartsTheMenuTrackAndACopyInAReloadedSceneChangesNothing) {
  MusicPlayer* first = MusicPlayer::instance;
  ASSERT_TRUE(first);
  EXPECT_EQ(Music().Clip(), first->BGM1);
  EXPECT_TRUE(Music().IsPlaying());
  Frames(30);
  const double before = Music().PlaybackTime();

  Enter("Title");  // brings a second player
  Frames(2);
  EXPECT_EQ(MusicPlayer::instance, first);
  int players = 0;
  for (const auto& object : runtime->GetEngine().Objects()) players += object->GetComponent<MusicPlayer>() != nullptr;
  EXPECT_EQ(players, 1) << "the copy removed itself";
  EXPECT_EQ(Music().Clip(), first->BGM1);
  EXPECT_GT(Music().PlaybackTime(), before) << "neither interrupted nor restarted";
}

TEST_F(MusicPlayback, EachStagePlaysItsTrackFromTheStartAndOtherScenesLeaveTheMusicAlone) {
  Enter("Stage1");
  EXPECT_EQ(Music().Clip(), MusicPlayer::instance->BGM2);
  EXPECT_LT(Music().PlaybackTime(), 0.05);
  Frames(30);
  const double before = Music().PlaybackTime();

  Enter("Practice");  // a stage layout under a name that is not a stage
  Frames(2);
  EXPECT_EQ(Music().Clip(), MusicPlayer::instance->BGM2);
  EXPECT_GT(Music().PlaybackTime(), before);
}

TEST_F(MusicPlayback, UnmuteAfterMuteGivesFullVolumeWhateverItWasBefore) {
  Music().SetVolume(0.4f);
  MusicPlayer::instance->MuteBGM();
  EXPECT_EQ(Music().Volume(), 0.0f);
  EXPECT_TRUE(Music().IsPlaying()) << "muting keeps the music going";
  MusicPlayer::instance->UnmuteBGM();
  EXPECT_EQ(Music().Volume(), 1.0f);
}

}  // namespace
}  // namespace tb::test
