// SPDX-License-Identifier: MIT
#include "gen/cubemap.h"

namespace tb::gen {

// Gives a cube face its file name and turns a point on it into a direction, by placing the point
// on a cube reaching from -1 to 1 and normalising.
std::string_view CubeFaceName(CubeFace face) {
  switch (face) {
    case CubeFace::PosX: return "px";
    case CubeFace::NegX: return "nx";
    case CubeFace::PosY: return "py";
    case CubeFace::NegY: return "ny";
    case CubeFace::PosZ: return "pz";
    case CubeFace::NegZ: return "nz";
  }
  return "";
}

V3 CubeFaceDirection(CubeFace face, float s, float t) {
  // Maps 0..1 to -1..1, so the centre (0.5, 0.5) of PosX gives (1, 0, 0).
  const float sc = 2.0f * s - 1.0f, tc = 2.0f * t - 1.0f;
  V3 d;
  switch (face) {
    case CubeFace::PosX: d = {1, -tc, -sc}; break;
    case CubeFace::NegX: d = {-1, -tc, sc}; break;
    case CubeFace::PosY: d = {sc, 1, tc}; break;
    case CubeFace::NegY: d = {sc, -1, -tc}; break;
    case CubeFace::PosZ: d = {sc, -tc, 1}; break;
    case CubeFace::NegZ: d = {-sc, -tc, -1}; break;
  }
  return Normalize(d);
}

}  // namespace tb::gen
