// SPDX-License-Identifier: MIT
// Sound files open through one reader whatever decodes them: libsndfile on the desktop, and
// stb_vorbis for Ogg where libsndfile has no codecs (the browser build). Both must give the same
// music: the same length and format, and samples a listener cannot tell apart.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/sound_file.h"
#include "platform/core/assets.h"

namespace tb {
namespace {

std::vector<int16_t> ReadAll(SoundFile& file) {
  std::vector<int16_t> samples(static_cast<size_t>(file.Frames() * file.Channels()));
  int64_t done = 0;
  while (done < file.Frames()) {
    const int64_t got =
        file.Read(samples.data() + done * file.Channels(), std::min<int64_t>(4096, file.Frames() - done));
    if (got <= 0) break;
    done += got;
  }
  samples.resize(static_cast<size_t>(done * file.Channels()));
  return samples;
}

TEST(SoundFile, StbVorbisDecodesTheGeneratedMusicAsLibsndfileDoes) {
  const auto track = assets::Resolve("music/menu.ogg");
  if (track.empty()) GTEST_SKIP() << "the generated music is not built";
  std::string error;
  auto reference = SoundFile::Open(track, error);
  auto vorbis = SoundFile::OpenVorbis(track, error);
  ASSERT_TRUE(reference) << error;
  ASSERT_TRUE(vorbis) << error;
  EXPECT_EQ(vorbis->Channels(), reference->Channels());
  EXPECT_EQ(vorbis->SampleRate(), reference->SampleRate());
  EXPECT_EQ(vorbis->Frames(), reference->Frames());
  const std::vector<int16_t> a = ReadAll(*reference), b = ReadAll(*vorbis);
  ASSERT_EQ(a.size(), b.size());
  double difference = 0.0, level = 0.0;
  for (size_t i = 0; i < a.size(); ++i) {
    difference += std::pow(double(a[i]) - double(b[i]), 2);
    level += std::pow(double(a[i]), 2);
  }
  // Two decoders of one stream differ only by rounding: far below -60 dB of the music.
  EXPECT_LT(10.0 * std::log10(difference / level), -60.0);
  // And it loops: back to the start gives the first frames again.
  ASSERT_TRUE(vorbis->Rewind());
  std::vector<int16_t> again(64 * static_cast<size_t>(vorbis->Channels()));
  ASSERT_EQ(vorbis->Read(again.data(), 64), 64);
  EXPECT_TRUE(std::equal(again.begin(), again.end(), b.begin()));
}

TEST(SoundFile, AFileNoDecoderReadsIsRefusedWithAReason) {
  const auto scene = assets::Resolve("scenes/Title.json");
  ASSERT_FALSE(scene.empty());
  std::string error;
  EXPECT_FALSE(SoundFile::Open(scene, error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(SoundFile::OpenVorbis(scene, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace tb
