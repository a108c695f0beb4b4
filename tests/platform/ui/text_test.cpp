// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/ui/font.h"
#include "platform/ui/font_face.h"
#include "platform/ui/glyph_atlas.h"
#include "platform/ui/text_layout.h"

namespace tb {
namespace {

class TextLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    font = Font::Default();
    ASSERT_TRUE(font) << "needs fonts-dejavu-core and fonts-vlgothic";
    ASSERT_EQ(font->Faces().size(), 2u);
  }
  TextMetrics Lay(std::string_view text, TextStyle style, TextBox box) {
    return layouter.Layout(*font, text, style, box, &atlas, quads);
  }
  std::shared_ptr<Font> font;
  TextLayouter layouter;
  GlyphAtlas atlas;
  std::vector<GlyphQuad> quads;
};

TEST_F(TextLayout, WrapsAtSpacesToFitTheWidthAndKeepsNewlines) {
  const TextStyle style{20, TextAlignment::UpperLeft, true, 1.0f};
  const TextMetrics one = Lay("Stage Select", style, {0, 0, 1000, 100});
  EXPECT_EQ(one.lines, 1);
  const TextMetrics wrapped = Lay("Stage Select", style, {0, 0, 80, 100});
  EXPECT_EQ(wrapped.lines, 2);
  EXPECT_LE(wrapped.width, 80.0f);
  EXPECT_GT(quads.back().y0, quads.front().y1) << "the second word sits on the next line";
  EXPECT_EQ(Lay("a\nb\n\nc", style, {0, 0, 1000, 100}).lines, 4);
  const TextStyle noWrap{20, TextAlignment::UpperLeft, false, 1.0f};
  EXPECT_EQ(Lay("Stage Select", noWrap, {0, 0, 80, 100}).lines, 1) << "without wrapping it runs past the edge";
}

TEST_F(TextLayout, JapaneseFallsBackToTheJapaneseFacePerGlyphAndBreaksBetweenCharacters) {
  Lay("OK アプリ", {30, TextAlignment::UpperLeft, false, 1.0f}, {0, 0, 1000, 100});
  ASSERT_EQ(quads.size(), 5u);
  EXPECT_EQ(quads[0].face, font->Faces()[0].get()) << "Latin from DejaVu Sans";
  EXPECT_EQ(quads[2].face, font->Faces()[1].get()) << "kana from VL Gothic";
  const TextMetrics m =
      Lay("アプリがバックグラウンドに移行した", {30, TextAlignment::UpperLeft, true, 1.0f}, {0, 0, 200, 400});
  EXPECT_GT(m.lines, 2);
  EXPECT_LE(m.width, 200.0f);
}

// Lines of Japanese break between characters, but never put a closing mark, a small kana or the
// long-vowel mark at the start of a line, nor an opening bracket at its end.
TEST_F(TextLayout, JapaneseLinesKeepTheirPunctuationInPlace) {
  const std::u32string_view noStart = U"、。）」ーっャ";
  const std::u32string_view noEnd = U"（「";
  const std::string text =
      "キー：矢印キーでボールを押す。（メニューではボタンを選択）「はい」と「いいえ」。ジャンプ台でボールが跳ね上がりま"
      "す。";
  std::vector<uint32_t> codepoints;
  DecodeUtf8(text, codepoints);
  int checkedBreaks = 0;
  for (float width = 90; width <= 400; width += 7) {
    const TextMetrics m = Lay(text, {30, TextAlignment::UpperLeft, true, 1.0f}, {0, 0, width, 2000});
    ASSERT_GT(m.lines, 1) << width;
    // Every glyph here has ink: quads follow the characters, and a step back to the left starts a line.
    ASSERT_EQ(quads.size(), codepoints.size());
    for (size_t i = 1; i < quads.size(); ++i) {
      if (quads[i].x0 >= quads[i - 1].x0) continue;
      ++checkedBreaks;
      EXPECT_EQ(noStart.find(codepoints[i]), std::u32string_view::npos)
          << "a line starts at " << i << ", width " << width;
      EXPECT_EQ(noEnd.find(codepoints[i - 1]), std::u32string_view::npos)
          << "a line ends at " << i << ", width " << width;
    }
  }
  EXPECT_GT(checkedBreaks, 100);
}

TEST_F(TextLayout, KerningPullsTheSecondLetterOfAPairCloser) {
  const TextStyle style{60, TextAlignment::UpperLeft, false, 1.0f};
  const TextBox box{0, 0, 1000, 200};
  const float tWidth = Lay("T", style, box).width;
  Lay("o", style, box);
  const float oBearing = quads[0].x0;
  Lay("To", style, box);
  ASSERT_EQ(quads.size(), 2u);
  // DejaVu Sans kerns "To": the o tucks under the T's bar instead of starting after the T.
  EXPECT_LT(quads[1].x0 - oBearing, tWidth - 1.0f);
}

// The glyph and kerning look-ups are kept per face once asked: a face asked in one order and a
// fresh face of the same file asked in the opposite order agree on every pair, and the pairs are
// not mixed up with their mirror images ("To" kerns, "oT" does not).
TEST_F(TextLayout, KeptGlyphsAndKerningAnswerAsTheFontDoesWhateverTheOrderOfQuestions) {
  const auto forward = FontFace::Open(font->Faces().front()->File());
  const auto backward = FontFace::Open(font->Faces().front()->File());
  ASSERT_TRUE(forward && backward);
  const std::string_view letters = "ATVWYaeoy.,0123456789:";
  const float scale = forward->TrueType().ScaleForEm(60);
  std::vector<float> asked;
  for (char l : letters) {
    for (char r : letters) {
      const int left = forward->TrueType().GlyphIndex(static_cast<unsigned char>(l));
      const int right = forward->TrueType().GlyphIndex(static_cast<unsigned char>(r));
      asked.push_back(forward->TrueType().Kerning(left, right, scale));
    }
  }
  for (size_t i = asked.size(); i-- > 0;) {
    const char l = letters[i / letters.size()];
    const char r = letters[i % letters.size()];
    const int left = backward->TrueType().GlyphIndex(static_cast<unsigned char>(l));
    const int right = backward->TrueType().GlyphIndex(static_cast<unsigned char>(r));
    EXPECT_EQ(left, forward->TrueType().GlyphIndex(static_cast<unsigned char>(l))) << l;
    EXPECT_EQ(backward->TrueType().Kerning(left, right, scale), asked[i]) << l << r;
    EXPECT_EQ(forward->TrueType().Kerning(left, right, scale), asked[i]) << l << r << " asked again";
  }
  const auto& tt = forward->TrueType();
  EXPECT_LT(tt.Kerning(tt.GlyphIndex('T'), tt.GlyphIndex('o'), scale), 0.0f);
  EXPECT_EQ(tt.Kerning(tt.GlyphIndex('o'), tt.GlyphIndex('T'), scale), 0.0f);
  EXPECT_EQ(tt.GlyphIndex(0x30A2), 0) << "the Latin face has no kana, asked past the kept ones";
}

TEST_F(TextLayout, AlignmentPlacesTheBlockInTheBox) {
  struct Case {
    TextAlignment alignment;
    float expectLeft;  // fraction of the free space left of the text
    float expectTop;
  };
  const Case cases[] = {{TextAlignment::UpperLeft, 0, 0},
                        {TextAlignment::MiddleCenter, 0.5f, 0.5f},
                        {TextAlignment::LowerRight, 1, 1},
                        {TextAlignment::UpperCenter, 0.5f, 0},
                        {TextAlignment::MiddleLeft, 0, 0.5f}};
  const TextBox box{100, 200, 600, 300};
  for (const Case& c : cases) {
    const TextMetrics m = Lay("H", {40, c.alignment, false, 1.0f}, box);
    ASSERT_EQ(quads.size(), 1u);
    // The pen starts at the left of the free space; the ink starts a bearing to its right.
    const float pen = box.x + (box.width - m.width) * c.expectLeft;
    EXPECT_NEAR(quads[0].x0, pen, 6.0f) << TextAlignmentName(c.alignment);
    const float top = box.y + (box.height - m.height) * c.expectTop;
    EXPECT_GE(quads[0].y0, top - 1.0f) << TextAlignmentName(c.alignment);
    EXPECT_LE(quads[0].y1, top + m.height + 1.0f) << TextAlignmentName(c.alignment);
  }
}

TEST_F(TextLayout, GlyphBitmapsAreSizedFromTheirBoxesSoTallMarksAreWhole) {
  // "Å" and "ギ" reach above the usual cap height; their quads span their full ink box.
  Lay("AÅギ", {60, TextAlignment::UpperLeft, false, 1.0f}, {0, 0, 1000, 200});
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_LT(quads[1].y0, quads[0].y0) << "the ring sits higher than the A";
  for (const auto& q : quads) {
    EXPECT_NEAR((q.v1 - q.v0) * atlas.Image().height, q.y1 - q.y0, 1e-3f);
    EXPECT_NEAR((q.u1 - q.u0) * atlas.Image().width, q.x1 - q.x0, 1e-3f);
  }
}

// A full atlas starts over at the next frame with every pixel blank: glyphs drawn before leave
// nothing behind where new ones land or in the space still free.
TEST_F(TextLayout, AFullAtlasStartsOverBlank) {
  GlyphAtlas small(64, 64);
  const FontFace& face = *font->Faces()[0];
  auto inked = [&] {
    size_t count = 0;
    for (const uint8_t c : small.Image().coverage) count += c != 0;
    return count;
  };
  for (int glyph = 36; small.Generation() == 0 && glyph < 200; ++glyph) {
    small.Get(face, glyph, 30.0f);
    small.BeginFrame();
  }
  ASSERT_EQ(small.Generation(), 1u) << "the atlas never filled";
  EXPECT_EQ(inked(), 0u);
  EXPECT_EQ(small.GlyphCount(), 0u);
  const auto& one = small.Get(face, 36, 12.0f);
  ASSERT_FALSE(one.Empty());
  EXPECT_EQ(one.u0 * 64, 1.0f) << "the first glyph goes back to the top left";
  EXPECT_GT(inked(), 0u);
  EXPECT_LE(inked(), static_cast<size_t>((one.x1 - one.x0) * (one.y1 - one.y0)));
}

TEST(Utf8, BadBytesBecomeReplacementCharacters) {
  std::vector<uint32_t> out;
  DecodeUtf8(
      "a\xE3\x82\xA2\xFF"
      "b\xE3\x82",
      out);
  EXPECT_EQ(out, (std::vector<uint32_t>{'a', 0x30A2, 0xFFFD, 'b', 0xFFFD, 0xFFFD}));
}

}  // namespace
}  // namespace tb
