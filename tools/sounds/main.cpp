// SPDX-License-Identifier: MIT
// tiltball_gen_sounds OUTDIR: writes every sound effect of the game into OUTDIR.
#include <cstdio>
#include <filesystem>
#include <string>

#include "gen/audio_file.h"
#include "gen/dsp.h"
#include "sounds/sound_effects.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  for (const auto& effect : tb::gen::kSoundEffects) {
    auto samples = effect.make();
    // Loops must not be faded (that would put a dip at the seam); one-shots must start and end at rest.
    if (!effect.loop) tb::gen::FadeEnds(samples, 0.001f, 0.02f);
    tb::gen::NormalisePeak(samples, effect.peakDb);
    std::string error;
    if (!tb::gen::WriteWavMono(outDir / effect.file, samples, tb::gen::kSampleRate, error)) {
      std::fprintf(stderr, "tiltball_gen_sounds: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
