// SPDX-License-Identifier: MIT
// tiltball_gen_sky INDEX OUTDIR [SIZE]: writes the six faces of sky INDEX (1..8) as OUTDIR/{px,nx,py,ny,pz,nz}.png.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gen/cubemap.h"
#include "gen/image.h"
#include "skies/skies.h"

// Renders one sky by asking SkyColor for the colour in the direction of each pixel centre, one
// cube face at a time, and exits with 2 for bad arguments or 1 at the first face that cannot be
// written.
int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s INDEX(1..%d) OUTDIR [SIZE]\n", argv[0], tb::gen::kSkyCount);
    return 2;
  }
  const int index = std::atoi(argv[1]);
  const int size = argc == 4 ? std::atoi(argv[3]) : 512;
  // Text that atoi cannot read as a number becomes 0, which both ranges reject, and passing them
  // keeps index - 1 inside the array.
  if (index < 1 || index > tb::gen::kSkyCount || size < 16 || size > 4096) {
    std::fprintf(stderr, "tiltball_gen_sky: index must be 1..%d and size 16..4096\n", tb::gen::kSkyCount);
    return 2;
  }
  const auto& look = tb::gen::Skies()[static_cast<size_t>(index - 1)];
  const std::filesystem::path outDir = argv[2];
  for (const auto face : tb::gen::kCubeFaces) {
    tb::gen::Image image(size, size);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        // Half a pixel centres the sample: at size 512, column 0 gives 0.5 / 512, about 0.001.
        const float s = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
        const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
        image.Set(x, y, tb::gen::SkyColor(look, tb::gen::CubeFaceDirection(face, s, t)));
      }
    }
    std::string error;
    const auto file = outDir / (std::string(tb::gen::CubeFaceName(face)) + ".png");
    if (!image.WritePng(file, false, error)) {
      std::fprintf(stderr, "tiltball_gen_sky: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
