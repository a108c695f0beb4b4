// SPDX-License-Identifier: MIT
// Buttons, panels, stage tiles and the slider.
#include "ui/paint.h"
#include "ui/sprites.h"

namespace tb::gen {
namespace {

using namespace palette;

// A raised rounded button face: shadow, deep rim, light face, gloss on the upper half.
Image RaisedBox(int width, int height, float radius, float lift, V3 rim, V3 faceTop, V3 faceBottom) {
  Image image(width, height);
  const float margin = 4.0f;
  const V2 centre{width / 2.0f, height / 2.0f - 1.0f};
  // The margin keeps the shadow inside the picture. At height 96 the box covers rows 4 to 90, and
  // a shadow with lift 3 and blur 2.5 ends at 95.5.
  const V2 half{width / 2.0f - margin, height / 2.0f - margin - 1.0f};
  auto outer = [&](V2 p) { return RoundedBoxDistance(p, centre, half, radius); };
  PaintShadow(image, outer, {0, lift}, 2.5f, 0.28f);
  PaintShape(image, outer, VerticalGradient{rim * 1.1f, rim * 0.85f, centre.y - half.y, centre.y + half.y});
  const float inset = 4.0f;
  const V2 faceCentre{centre.x, centre.y - 1.5f};
  // The face is inset 4 pixels at the top but 7 at the bottom, so the rim looks thicker
  // underneath: for a 96-pixel button it covers rows 8 to 83 of the box's 4 to 90.
  const V2 faceHalf{half.x - inset, half.y - inset - 1.5f};
  // Reducing the radius by the same inset keeps the rim even round the corners, so `radius` must
  // be larger than 4.
  auto face = [&](V2 p) { return RoundedBoxDistance(p, faceCentre, faceHalf, radius - inset); };
  PaintShape(image, face, VerticalGradient{faceTop, faceBottom, faceCentre.y - faceHalf.y, faceCentre.y + faceHalf.y});
  // Gloss: a lighter band over the top of the face.
  auto gloss = [&](V2 p) { return std::max(face(p), p.y - (faceCentre.y - faceHalf.y * 0.1f)); };
  PaintSolid(image, gloss, kWhite, 0.35f);
  return image;
}

}  // namespace

// Size and corner radius match ButtonPressed, so swapping the two does not move the outline. The
// corners end 4 + 22 = 26 pixels in, within the border of 32.
Image Button() { return RaisedBox(192, 96, 22, 3, kSkyDeep, Rgb(120, 196, 255), Rgb(58, 150, 246)); }

Image ButtonPressed() {
  // Pressed: darker, the face sunk so the shadow nearly vanishes.
  Image image = RaisedBox(192, 96, 22, 1, kSkyDeep * 0.85f, Rgb(84, 164, 240), Rgb(44, 124, 222));
  return image;
}

Image Panel() {
  Image image(256, 256);
  const V2 centre{128, 126};
  const V2 half{120, 118};
  auto outer = [&](V2 p) { return RoundedBoxDistance(p, centre, half, 32); };
  PaintShadow(image, outer, {0, 3}, 4.0f, 0.22f);
  PaintSolid(image, outer, Rgb(150, 200, 255));
  // Five pixels smaller with a radius 5 less, which leaves an even blue outline. The outer corners
  // end 8 + 32 = 40 pixels in, within the 48-pixel border.
  auto inner = [&](V2 p) { return RoundedBoxDistance(p, centre, {half.x - 5, half.y - 5}, 27); };
  PaintShape(image, inner, VerticalGradient{kWhite, kCloud, 8, 120});
  return image;
}

Image StageAvailable() {
  // Plain: the number is the whole face; a cleared stage gets its star on top (StageStar).
  return RaisedBox(160, 160, 30, 4, kOrangeDeep, Rgb(255, 206, 96), kOrange);
}

Image StageStar() {
  Image image(64, 64);
  const auto star = StarPoints({32, 33}, 27, 12, 5);
  PaintShadow(
      image, [&](V2 p) { return PolygonDistance(p, star); }, {0, 2}, 2.5f, 0.35f);
  // The white star is grown by 3 pixels and painted before the gold one, so it remains as a
  // rounded edge.
  PaintSolid(
      image, [&](V2 p) { return PolygonDistance(p, star) - 3.0f; }, kWhite);
  PaintSolid(
      image, [&](V2 p) { return PolygonDistance(p, star); }, kGold);
  return image;
}

Image StageLocked() {
  Image image = RaisedBox(160, 160, 30, 4, kGreyDeep, Rgb(214, 218, 226), kGrey);
  // Padlock: shackle arc over a rounded body with a keyhole.
  const V2 c{80, 86};
  // From pi to two pi is the upper half circle, as y runs down. It ends at (62, 72) and (98, 72),
  // where the straight legs take over.
  const auto shackle = ArcPoints({c.x, c.y - 14}, 18, 3.14159f, 6.28318f, 24);
  auto arc = [&](V2 p) {
    auto d = PolylineDistance(p, shackle);
    // The legs run down to y = 84 while the body starts at 78, so their round ends disappear under
    // the body, which must be painted after the arc.
    d = std::min(d, SegmentDistance(p, {c.x - 18, c.y - 14}, {c.x - 18, c.y - 2}));
    d = std::min(d, SegmentDistance(p, {c.x + 18, c.y - 14}, {c.x + 18, c.y - 2}));
    return d - 5.5f;
  };
  auto body = [&](V2 p) { return RoundedBoxDistance(p, {c.x, c.y + 14}, {28, 22}, 7); };
  // One shadow for the union of both parts; two separate ones would darken where they overlap.
  PaintShadow(
      image, [&](V2 p) { return std::min(arc(p), body(p)); }, {0, 2}, 2, 0.3f);
  PaintSolid(image, arc, Rgb(110, 118, 134));
  PaintShape(image, body, VerticalGradient{Rgb(250, 250, 252), Rgb(200, 206, 216), c.y - 8, c.y + 36});
  PaintSolid(
      image,
      [&](V2 p) {
        // A round hole joined to a narrow slot: the slot starts at y = 97, inside the circle that
        // reaches down to 102, so no gap shows.
        return std::min(CircleDistance(p, {c.x, c.y + 10}, 6), RoundedBoxDistance(p, {c.x, c.y + 19}, {2.5f, 8}, 2));
      },
      Rgb(110, 118, 134));
  return image;
}

Image SliderTrack() {
  Image image(128, 32);
  auto track = [&](V2 p) { return RoundedBoxDistance(p, {64, 16}, {62, 12}, 12); };
  PaintSolid(image, track, Rgb(150, 190, 235));
  PaintShape(
      image,
      [&](V2 p) {
        // Set 1 pixel below the outer pill's centre, so the edge is 4 pixels thick above and 2
        // below, which makes the groove look sunken.
        return RoundedBoxDistance(p, {64, 17}, {59, 9}, 9);
      },
      VerticalGradient{Rgb(200, 218, 240), kCloud, 8, 26});
  return image;
}

Image SliderFill() {
  Image image(128, 32);
  PaintShape(
      image,
      [&](V2 p) {
        // Same pill as the outside of SliderTrack, so the two line up when drawn at the same size.
        // Its round ends stop 14 pixels in, within the 16-pixel border.
        return RoundedBoxDistance(p, {64, 16}, {62, 12}, 12);
      },
      VerticalGradient{Rgb(255, 204, 90), kOrangeDeep, 4, 28});
  PaintSolid(
      image,
      [&](V2 p) {
        return std::max(RoundedBoxDistance(p, {64, 16}, {58, 8}, 8), p.y - 14);
      },
      kWhite, 0.35f);
  return image;
}

Image SliderKnob() {
  Image image(64, 64);
  auto disc = [&](V2 p) { return CircleDistance(p, {32, 31}, 26); };
  PaintShadow(image, disc, {0, 2}, 3, 0.3f);
  PaintSolid(image, disc, kSkyDeep);
  PaintShape(
      image,
      [&](V2 p) {
        // Half a pixel higher than the blue disc, leaving a ring of 4.5 pixels at the top and 5.5
        // at the bottom.
        return CircleDistance(p, {32, 30.5f}, 21);
      },
      VerticalGradient{kWhite, kCloud, 10, 52});
  return image;
}

}  // namespace tb::gen
