// SPDX-License-Identifier: MIT
// tiltball_gen_textures OUTDIR: writes every surface texture of the game into OUTDIR.
#include <cstdio>
#include <filesystem>
#include <string>

#include "textures/textures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  for (const auto& texture : tb::gen::kTextures) {
    std::string error;
    if (!texture.make().WritePng(outDir / texture.file, texture.alpha, error)) {
      std::fprintf(stderr, "tiltball_gen_textures: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
