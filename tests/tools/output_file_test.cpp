// SPDX-License-Identifier: MIT
// Generated files appear whole or not at all, and a failed write is reported, not passed over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gen/audio_file.h"
#include "gen/image.h"
#include "gen/output_file.h"

namespace tb::gen {
namespace {

// Drives OutputFile directly and through the WAV and PNG writers, then looks at the disk to see
// what is left. Each test works in a temp folder named after itself, removed before and after, so
// leftovers of an aborted run cannot affect the result. SetUp does not create the folder, so the
// writers have to make missing parents themselves.
class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("tiltball_output_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(OutputFileTest, AnUncommittedFileLeavesNothingBehind) {
  const auto path = dir_ / "sounds" / "half.wav";
  {
    OutputFile output(path);
    // The stream is a temporary, closed at the end of this statement, so the partial data is on
    // disk before the scope destroys the uncommitted OutputFile.
    std::ofstream(output.Temporary()) << "partial";
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".part"));
}

TEST_F(OutputFileTest, WritersPutWholeFilesInPlace) {
  std::string error;
  ASSERT_TRUE(WriteWavMono(dir_ / "a.wav", std::vector<float>(100, 0.25f), 44100, error)) << error;
  ASSERT_TRUE(Image(4, 4).WritePng(dir_ / "ui" / "a.png", true, error)) << error;
  AudioData audio;
  ASSERT_TRUE(ReadAudio(dir_ / "a.wav", audio, error)) << error;
  EXPECT_EQ(audio.Frames(), 100u);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "ui" / "a.png"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "a.wav.part"));
}

TEST_F(OutputFileTest, AnUnwritablePlaceIsAnErrorNamingTheFile) {
  // A plain file stands where the folder should be.
  std::filesystem::create_directories(dir_);
  // Nothing can be created beneath a plain file, whatever rights the user has; a read-only folder
  // would not stop a root user.
  std::ofstream(dir_ / "blocked") << "x";
  const auto wav = dir_ / "blocked" / "a.wav";
  const auto png = dir_ / "blocked" / "a.png";
  std::string error;
  EXPECT_FALSE(WriteWavMono(wav, std::vector<float>(10, 0.0f), 44100, error));
  EXPECT_NE(error.find(wav.string()), std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(Image(4, 4).WritePng(png, false, error));
  EXPECT_NE(error.find(png.string()), std::string::npos) << error;
}

}  // namespace
}  // namespace tb::gen
