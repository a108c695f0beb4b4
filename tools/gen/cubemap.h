// SPDX-License-Identifier: MIT
// Cube-map faces in the OpenGL layout: the direction that a texel of a face looks along.
#pragma once

#include <array>
#include <string_view>

#include "gen/vec.h"

namespace tb::gen {

enum class CubeFace { PosX, NegX, PosY, NegY, PosZ, NegZ };
constexpr std::array<CubeFace, 6> kCubeFaces = {CubeFace::PosX, CubeFace::NegX, CubeFace::PosY,
                                                CubeFace::NegY, CubeFace::PosZ, CubeFace::NegZ};
// "px", "nx", "py", "ny", "pz", "nz": the file names of the faces.
std::string_view CubeFaceName(CubeFace face);

// Unit direction through the point (s, t) of a face, s left to right and t top to bottom, both 0..1,
// where the top row is the first row of the PNG.
V3 CubeFaceDirection(CubeFace face, float s, float t);

}  // namespace tb::gen
