// tiltball_gen_ui OUTDIR: writes every interface sprite of the game into OUTDIR.
#include <cstdio>
#include <filesystem>
#include <string>

#include "ui/sprites.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  for (const auto& sprite : tb::gen::kSprites) {
    std::string error;
    if (!sprite.make().WritePng(outDir / sprite.file, true, error)) {
      std::fprintf(stderr, "tiltball_gen_ui: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
