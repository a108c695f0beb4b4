// SPDX-License-Identifier: MIT
// tiltball_gen_ui OUTDIR: writes every interface sprite of the game into OUTDIR.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "gen/output_file.h"
#include "ui/sprites.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  for (const auto& sprite : tb::gen::kSprites) {
    std::string error;
    const auto png = outDir / sprite.file;
    if (!sprite.make().WritePng(png, true, error)) {
      std::fprintf(stderr, "tiltball_gen_ui: %s\n", error.c_str());
      return 1;
    }
    if (sprite.border > 0) {
      // The nine-slice borders beside the picture, where the UI looks for them.
      auto sidecar = png;
      sidecar.replace_extension(".json");
      tb::gen::OutputFile output(sidecar);
      {
        std::ofstream out(output.Temporary());
        out << "{\"border\": {\"left\": " << sprite.border << ", \"right\": " << sprite.border
            << ", \"top\": " << sprite.border << ", \"bottom\": " << sprite.border << "}}\n";
        if (!out.flush()) error = sidecar.string() + ": cannot write";
      }
      if (!error.empty() || !output.Commit(error)) {
        std::fprintf(stderr, "tiltball_gen_ui: %s\n", error.c_str());
        return 1;
      }
    }
  }
  return 0;
}
