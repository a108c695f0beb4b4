// SPDX-License-Identifier: MIT
// The "TILTBALL" logo and the application icon. Letters are strokes of rounded lines, so the
// logo needs no font.
#include <cmath>
#include <limits>

#include "ui/paint.h"
#include "ui/sprites.h"

namespace tb::gen {
namespace {

using namespace palette;

struct Letter {
  float width;                           // in letter heights
  std::vector<std::vector<V2>> strokes;  // polylines, (0,0) top left, y down, height 1
};

std::vector<V2> Join(std::vector<V2> a, const std::vector<V2>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Letter Glyph(char c) {
  constexpr float kHalfTurn = 1.5707964f;
  switch (c) {
    case 'T': return {0.62f, {{{0, 0}, {0.62f, 0}}, {{0.31f, 0}, {0.31f, 1}}}};
    case 'I': return {0.0f, {{{0, 0}, {0, 1}}}};
    case 'L': return {0.5f, {{{0, 0}, {0, 1}, {0.5f, 1}}}};
    case 'A': return {0.7f, {{{0, 1}, {0.35f, 0}, {0.7f, 1}}, {{0.17f, 0.64f}, {0.53f, 0.64f}}}};
    case 'B':
      return {0.56f,
              {{{0, 0}, {0, 1}},
               Join(Join({{0, 0}, {0.27f, 0}}, ArcPoints({0.27f, 0.245f}, 0.245f, -kHalfTurn, kHalfTurn, 16)),
                    {{0, 0.49f}}),
               Join(Join({{0, 0.49f}, {0.3f, 0.49f}}, ArcPoints({0.3f, 0.745f}, 0.255f, -kHalfTurn, kHalfTurn, 16)),
                    {{0, 1}})}};
    default: return {0.0f, {}};
  }
}

// The word laid out from `origin` with letters `height` pixels tall; each letter bobs and tilts a
// little, as if rolling.
struct Word {
  struct Placed {
    Letter letter;
    V2 origin;
    float tilt;
    V3 color;
  };
  std::vector<Placed> letters;
  float height, stroke;

  // Distance to the nearest letter's centre line minus half the stroke; `which` gets its index.
  float Distance(V2 p, int& which) const {
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < letters.size(); ++i) {
      const auto& l = letters[i];
      const V2 centre = l.origin + V2{l.letter.width * height / 2, height / 2};
      // A letter whose (generous) bounding circle is farther than the best so far cannot be nearer.
      const float reach = 0.75f * height + l.letter.width * height / 2;
      if (Length(p - centre) - reach > best) continue;
      const V2 local = Rotate(p - centre, -l.tilt) + V2{l.letter.width * height / 2, height / 2};
      const V2 unit = local * (1.0f / height);
      for (const auto& line : l.letter.strokes) {
        const float d = PolylineDistance(unit, line) * height;
        if (d < best) {
          best = d;
          which = static_cast<int>(i);
        }
      }
    }
    return best - stroke / 2;
  }
};

Word LayOut(std::string_view text, float height, float stroke, float gap, float centreX, float top) {
  static const V3 kColors[] = {Rgb(255, 96, 96),  Rgb(255, 168, 44),  Rgb(255, 214, 64),  Rgb(96, 210, 110),
                               Rgb(72, 164, 255), Rgb(150, 120, 255), Rgb(255, 120, 200), Rgb(255, 150, 60)};
  Word word{{}, height, stroke};
  float total = 0;
  for (char c : text) total += Glyph(c).width * height + stroke + gap;
  total -= gap;
  float x = centreX - total / 2 + stroke / 2;
  for (size_t i = 0; i < text.size(); ++i) {
    Letter letter = Glyph(text[i]);
    const float bob = 7.0f * std::sin(static_cast<float>(i) * 1.3f);
    const float tilt = 0.06f * std::sin(static_cast<float>(i) * 2.1f + 0.5f);
    word.letters.push_back({letter, {x, top + bob}, tilt, kColors[i % 8]});
    x += letter.width * height + stroke + gap;
  }
  return word;
}

// The word's distance and nearest letter at every pixel centre, computed once for all the layers.
struct WordField {
  int width, height;
  std::vector<float> distance;
  std::vector<int> letter;
  WordField(const Word& word, int w, int h)
      : width(w), height(h), distance(static_cast<size_t>(w) * h), letter(distance.size()) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const size_t i = static_cast<size_t>(y) * w + x;
        distance[i] = word.Distance({x + 0.5f, y + 0.5f}, letter[i]);
      }
    }
  }
  // At a pixel centre (shifted by whole pixels for the shadow); far away outside the picture.
  size_t Index(V2 p, bool& inside) const {
    const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
    inside = x >= 0 && y >= 0 && x < width && y < height;
    return inside ? static_cast<size_t>(y) * width + x : 0;
  }
  float At(V2 p) const {
    bool inside;
    const size_t i = Index(p, inside);
    return inside ? distance[i] : 1e9f;
  }
  int LetterAt(V2 p) const {
    bool inside;
    const size_t i = Index(p, inside);
    return inside ? letter[i] : 0;
  }
};

void PaintWord(Image& image, const Word& word) {
  const WordField field(word, image.Width(), image.Height());
  auto d = [&](V2 p) { return field.At(p); };
  PaintShadow(
      image, [&](V2 p) { return d(p) - 14.0f; }, {5, 9}, 6, 0.35f);
  PaintSolid(
      image, [&](V2 p) { return d(p) - 14.0f; }, kNavy);
  PaintSolid(
      image, [&](V2 p) { return d(p) - 8.0f; }, kWhite);
  PaintShape(image, d, [&](V2 p) {
    const auto& l = word.letters[static_cast<size_t>(field.LetterAt(p))];
    const float t = Clamp01((p.y - l.origin.y) / word.height);
    return Mix(l.color + (V3{1, 1, 1} - l.color) * 0.35f, l.color * 0.82f, t);
  });
  // A glossy streak across the top of every letter.
  PaintSolid(
      image,
      [&](V2 p) {
        const auto& l = word.letters[static_cast<size_t>(field.LetterAt(p))];
        return std::max(d(p) + 5.0f, p.y - (l.origin.y + word.height * 0.32f));
      },
      kWhite, 0.4f);
}

}  // namespace

Image Logo() {
  Image image(1024, 384);
  const Word word = LayOut("TILTBALL", 130, 30, 12, 512, 44);
  PaintWord(image, word);
  // A wooden ramp under the word with the ball rolling down it.
  auto ramp = [](V2 p) { return SegmentDistance(p, {120, 342}, {904, 312}) - 13.0f; };
  PaintShadow(image, ramp, {4, 8}, 5, 0.3f);
  PaintSolid(
      image, [&](V2 p) { return ramp(p) - 5.0f; }, kNavy);
  PaintShape(image, ramp, VerticalGradient{Rgb(236, 186, 120), Rgb(190, 126, 64), 300, 350});
  const V2 ball{760, 258};
  PaintShadow(
      image, [&](V2 p) { return CircleDistance(p, ball, 40); }, {6, 8}, 6, 0.3f);
  PaintSolid(
      image, [&](V2 p) { return CircleDistance(p, ball, 45); }, kNavy);
  PaintSphere(image, ball, 40, Rgb(240, 70, 60));
  return image;
}

Image AppIcon() {
  Image image(256, 256);
  auto tile = [](V2 p) { return RoundedBoxDistance(p, {128, 128}, {124, 124}, 52); };
  PaintShape(image, tile, VerticalGradient{Rgb(120, 200, 255), Rgb(40, 128, 236), 4, 252});
  // A tilted floor seen from above, with the ball on it.
  static const std::vector<V2> floor = {{36, 170}, {170, 120}, {224, 168}, {90, 222}};
  auto board = [](V2 p) { return PolygonDistance(p, floor) - 6.0f; };
  PaintShadow(image, board, {0, 8}, 6, 0.3f);
  PaintSolid(
      image, [&](V2 p) { return board(p) - 4.0f; }, kNavy);
  PaintShape(image, board, VerticalGradient{Rgb(255, 246, 220), Rgb(236, 206, 150), 120, 222});
  PaintShadow(
      image,
      [](V2 p) {
        return EllipseDistance(p, {140, 178}, 36, 13, -0.3f);
      },
      {0, 0}, 5, 0.35f);
  PaintSolid(
      image,
      [](V2 p) {
        return CircleDistance(p, {130, 128}, 52);
      },
      kNavy);
  PaintSphere(image, {130, 128}, 48, Rgb(240, 70, 60));
  return image;
}

}  // namespace tb::gen
