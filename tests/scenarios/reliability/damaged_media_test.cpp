// SPDX-License-Identifier: MIT
// Damaged sounds and pictures: each gives one warning naming the file and what is wrong, and the
// game carries on with a safe stand-in (silence for that clip, no sky, a picture left out).
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <random>

#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_stream.h"
#include "platform/core/assets.h"
#include "platform/render/image_io.h"
#include "platform/render/material.h"
#include "platform/ui/sprite.h"
#include "reliability_support.h"

namespace tb {
namespace {

// The asset folder of one test, the only root while it lives.
class MediaFolder {
 public:
  MediaFolder() : roots_(assets::Roots()) { assets::SetRoots({dir_.path()}); }
  ~MediaFolder() {
    assets::SetRoots(roots_);
    AudioClip::ClearCache();
    ClearMaterialCache();
  }
  std::filesystem::path Put(const std::string& relative, const std::string& bytes) const {
    const auto file = dir_.path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(dir_.path() / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void Picture(const std::string& relative, int width, int height) const {
    std::filesystem::create_directories((dir_.path() / relative).parent_path());
    const std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 200);
    std::string error;
    ASSERT_TRUE(render_detail::WritePng(dir_.path() / relative, width, height, rgba.data(), &error)) << error;
  }
  // Ogg Vorbis, 15 s of a tone: long enough to stream.
  void Music(const std::string& relative) const {
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open((dir_.path() / relative).c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<short> samples(size_t(info.samplerate) * 15);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = short(8000 * std::sin(i * 0.05));
    sf_write_short(file, samples.data(), sf_count_t(samples.size()));
    sf_close(file);
  }

 private:
  test::TempDir dir_;
  std::vector<std::filesystem::path> roots_;
};

// The Ogg pages that carry the stream's headers: those before the first page of sound, which is
// the first with a granule position (bytes 6..13 of a page) above 0.
std::string OggHeaders(const std::string& bytes) {
  size_t at = 0;
  while ((at = bytes.find("OggS", at + 1)) != std::string::npos && at + 14 <= bytes.size()) {
    bool sound = false;
    for (int i = 6; i < 14; ++i) sound = sound || bytes[at + i] != '\0';
    if (sound) break;
  }
  return bytes.substr(0, at);
}

std::string Garbage(size_t size) {
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// A PNG signature and IHDR chunk claiming `width` x `height`, then nothing that decodes.
std::string PngHeader(uint32_t width, uint32_t height) {
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (uint32_t v : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
  }
  return bytes + std::string("\x08\x06\0\0\0", 5) + Garbage(64);
}

TEST(DamagedMedia, AnOggWithNoSoundAfterItsHeaderPlaysSilentlyWithOneWarning) {
  MediaFolder folder;
  folder.Music("good.ogg");
  const std::string good = folder.Read("good.ogg");
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
    bool silent;  // no clip at all
  } cases[] = {
      {"garbage to the end", OggHeaders(good) + Garbage(200000), "does not say how long it is", true},
      {"nothing after the header", OggHeaders(good), "has no sound in it", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "bad" + std::to_string(++n) + ".ogg";
    folder.Put(name, c.bytes);
    test::Warnings warnings;
    EXPECT_EQ(AudioClip::Load(name) == nullptr, c.silent);
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find(name), std::string::npos) << warnings.lines[0];
    EXPECT_NE(warnings.lines[0].find(c.says), std::string::npos) << warnings.lines[0];
  }
}

// Garbage between sound and the last page (which names the length): the stream plays what
// decodes, then warns once and ends, instead of playing silence for the length the file names.
TEST(DamagedMedia, AStreamThatBreaksOffWarnsOnceAndEnds) {
  MediaFolder folder;
  folder.Music("good.ogg");
  const std::string good = folder.Read("good.ogg");
  const std::string tail = good.substr(good.rfind("OggS"));
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a third of the sound, then garbage",
       good.substr(0, good.find("OggS", good.size() / 3)) + Garbage(100000) + tail},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "broken" + std::to_string(++n) + ".ogg";
    folder.Put(name, c.bytes);
    test::Warnings warnings;
    auto clip = AudioClip::Load(name);
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->Streamed());
    auto stream = ClipStream::Open(*clip, 4096);
    ASSERT_NE(stream, nullptr);
    std::vector<int16_t> buffer(4096 * 2);
    int64_t played = 0;
    for (int i = 0; i < 1000; ++i) {
      const int64_t got = stream->Read(buffer.data(), 4096, /*loop=*/true);
      if (got == 0) break;
      played += got;
    }
    EXPECT_LT(played, clip->Frames());
    EXPECT_EQ(stream->Read(buffer.data(), 4096, true), 0) << "it stays ended, also when looping";
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find(name), std::string::npos) << warnings.lines[0];
    EXPECT_NE(warnings.lines[0].find("is damaged after"), std::string::npos) << warnings.lines[0];
    EXPECT_NE(warnings.lines[0].find("the rest plays silently"), std::string::npos) << warnings.lines[0];
  }
}

TEST(DamagedMedia, PicturesThatClaimHugeSizesAreRefusedAsTooLarge) {
  MediaFolder folder;
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"20000 x 20000", PngHeader(20000, 20000), "too large: 20000 x 20000 pixels (the most is 8192 x 8192)"},
      {"2^31 a side", PngHeader(0x80000000u, 16), "too large: 2147483648 x 16 pixels"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "huge" + std::to_string(++n);
    folder.Put("textures/" + name + ".png", c.bytes);
    folder.Put("ui/" + name + ".png", c.bytes);
    test::Warnings warnings;
    EXPECT_EQ(LoadTexture(name), nullptr);
    EXPECT_EQ(Sprite::Load("ui/" + name + ".png"), nullptr);
    ASSERT_EQ(warnings.lines.size(), 2u);
    for (const std::string& line : warnings.lines) {
      EXPECT_NE(line.find(name + ".png"), std::string::npos) << line;
      EXPECT_NE(line.find(c.says), std::string::npos) << line;
    }
  }
}

// One face of another size once turned the whole sky black without a word.
TEST(DamagedMedia, ASkyWithFacesOfDifferentSizesIsLeftOutWithOneWarning) {
  MediaFolder folder;
  for (const char* face : {"px", "nx", "py", "ny", "pz", "nz"}) {
    folder.Picture(std::string("skies/Odd/") + face + ".png", face == std::string("ny") ? 32 : 64,
                   face == std::string("ny") ? 32 : 64);
  }
  folder.Picture("skies/Flat/px.png", 64, 32);
  for (const char* face : {"nx", "py", "ny", "pz", "nz"})
    folder.Picture(std::string("skies/Flat/") + face + ".png", 64, 32);
  test::Warnings warnings;
  EXPECT_EQ(LoadMaterial("Odd"), nullptr);
  EXPECT_EQ(LoadMaterial("Flat"), nullptr);
  ASSERT_EQ(warnings.lines.size(), 2u);
  EXPECT_NE(
      warnings.lines[0].find("sky \"Odd\": face skies/Odd/ny.png is 32 x 32 pixels and face skies/Odd/px.png 64 x 64"),
      std::string::npos)
      << warnings.lines[0];
  EXPECT_NE(warnings.lines[1].find("face skies/Flat/px.png is 64 x 32 pixels"), std::string::npos) << warnings.lines[1];
  for (const std::string& line : warnings.lines) EXPECT_NE(line.find("the sky is left out"), std::string::npos) << line;
}

}  // namespace
}  // namespace tb
