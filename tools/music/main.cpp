// SPDX-License-Identifier: MIT
// tiltball_gen_music TRACK OUTFILE: composes, mixes and encodes one music track as an Ogg Vorbis loop.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gen/audio_file.h"
#include "gen/dsp.h"
#include "music/mixdown.h"
#include "music/tracks.h"

namespace {

constexpr double kTargetLufs = -16.0;
constexpr float kCeilingDb = -1.5f;      // before encoding; the encoder overshoots peaks a little
constexpr float kFileCeilingDb = -1.0f;  // what the decoded file must keep to
constexpr double kQuality = 0.45;        // libsndfile VBR scale, about 128 kbit/s

float FilePeak(const tb::gen::AudioData& audio) {
  float peak = 0.0f;
  for (float x : audio.samples) peak = std::max(peak, std::abs(x));
  return peak;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s TRACK OUTFILE [QUALITY 0..1]\ntracks:", argv[0]);
    for (const auto& track : tb::gen::kTracks)
      std::fprintf(stderr, " %.*s", static_cast<int>(track.name.size()), track.name.data());
    std::fprintf(stderr, "\n");
    return 2;
  }
  const std::string_view name = argv[1];
  const std::string out = argv[2];
  // The browser build asks for smaller files (it downloads them); 0.45 otherwise.
  const double quality = argc == 4 ? std::clamp(std::atof(argv[3]), 0.0, 1.0) : kQuality;
  const tb::gen::Track* chosen = nullptr;
  for (const auto& track : tb::gen::kTracks) {
    if (track.name == name) chosen = &track;
  }
  if (!chosen) {
    std::fprintf(stderr, "tiltball_gen_music: unknown track \"%s\"\n", argv[1]);
    return 2;
  }
  auto mix = tb::gen::Mixdown(chosen->compose(), chosen->seed);
  const double loudness = tb::gen::Master(mix, kTargetLufs, kCeilingDb);
  if (!std::isfinite(loudness)) {
    std::fprintf(stderr, "tiltball_gen_music: %s came out silent\n", argv[1]);
    return 1;
  }
  // Encode, decode, and check the peak that a player will really meet; lower the level if needed.
  float trimDb = 0.0f;
  for (int attempt = 0; attempt < 4; ++attempt) {
    std::string error;
    if (!tb::gen::WriteOggStereo(out, mix.left, mix.right, tb::gen::kSampleRate, quality, error)) {
      std::fprintf(stderr, "tiltball_gen_music: %s\n", error.c_str());
      return 1;
    }
    tb::gen::AudioData decoded;
    if (!tb::gen::ReadAudio(out, decoded, error)) {
      std::fprintf(stderr, "tiltball_gen_music: %s\n", error.c_str());
      return 1;
    }
    const float peakDb = tb::gen::GainToDb(FilePeak(decoded));
    if (peakDb <= kFileCeilingDb - 0.05f) {
      std::printf("%s: %.1f s, %.1f LUFS, peak %.2f dBFS\n", argv[1],
                  static_cast<double>(decoded.Frames()) / decoded.sampleRate, loudness + static_cast<double>(trimDb),
                  static_cast<double>(peakDb));
      return 0;
    }
    trimDb += kFileCeilingDb - 0.1f - peakDb;
    const float gain = tb::gen::DbToGain(kFileCeilingDb - 0.1f - peakDb);
    for (float& x : mix.left) x *= gain;
    for (float& x : mix.right) x *= gain;
  }
  std::fprintf(stderr, "tiltball_gen_music: %s: could not keep the encoded peak under %.1f dBFS\n", argv[1],
               static_cast<double>(kFileCeilingDb));
  std::remove(out.c_str());
  return 1;
}
