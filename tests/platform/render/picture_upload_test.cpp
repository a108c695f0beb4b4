// SPDX-License-Identifier: MIT
// What the renderer does to pictures before they reach the driver: mip levels made on the CPU,
// and several pictures decoded at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log_warnings.h"
#include "platform/render/material.h"
#include "platform/render/mipmaps.h"
#include "render_test_support.h"

namespace tb {
namespace {

using render_detail::HalveRgba;

// These tests cover two steps on pictures before they are drawn: halving an RGBA image into its
// next mip level, and decoding several textures in one call. HalveRgba is checked against small
// images worked out by hand. For decoding, LoadTexture first hands out textures, DecodeSideBySide
// then fills their rgba, and Pixels reads the result. A picture that fails in the joint step stays
// empty without a message, and the warning comes when its pixels are read.
TEST(Mipmaps, EachTexelIsTheRoundedMeanOfTheTexelsBelowItOddEdgesIncluded) {
  struct Case {
    const char* name;
    int width, height;
    std::vector<uint8_t> rgba;
    int outWidth, outHeight;
    std::vector<uint8_t> expected;
  };
  // Channels are averaged separately and rounded to nearest. In the first case blue is (255 + 255
  // + 0 + 0) / 4 = 127.5, which gives 128, and green is 41 / 4 = 10.25, which gives 10. A side of
  // 1 stays 1, and a side of 3 becomes 1.
  const Case cases[] = {
      {"2 x 2 to 1 x 1, rounded to nearest",
       2,
       2,
       {0, 10, 255, 1, 1, 10, 255, 1, 2, 10, 0, 1, 2, 11, 0, 2},
       1,
       1,
       {1, 10, 128, 1}},
      {"4 x 2 to 2 x 1, channels apart",
       4,
       2,
       {8, 0, 0, 255, 0, 8, 0, 255, 100, 0, 0, 0, 100, 0, 0, 0, 8, 0, 0, 255, 0, 8, 0, 255, 100, 0, 0, 0, 100, 0, 0, 0},
       2,
       1,
       {4, 4, 0, 255, 100, 0, 0, 0}},
      {"3 x 1 to 1 x 1: the odd last column is left out",
       3,
       1,
       {10, 10, 10, 10, 20, 20, 20, 20, 99, 99, 99, 99},
       1,
       1,
       {15, 15, 15, 15}},
      {"1 x 2 to 1 x 1: a single column averages down",
       1,
       2,
       {0, 0, 0, 0, 200, 200, 200, 200},
       1,
       1,
       {100, 100, 100, 100}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    int w = 0, h = 0;
    HalveRgba(c.rgba.data(), c.width, c.height, out, w, h);
    EXPECT_EQ(w, c.outWidth) << c.name;
    EXPECT_EQ(h, c.outHeight) << c.name;
    EXPECT_EQ(out, c.expected) << c.name;
  }
}

TEST(SideBySideDecoding, DecodesEveryPictureAndLeavesABrokenOneToWarnOnce) {
  render_test::TempAssets assets;
  assets.WritePicture("textures/SideA.png", 8, 4, Color::Red());
  assets.WritePicture("textures/SideB.png", 4, 8, Color::Blue());
  assets.WritePicture("textures/SideBroken.png", 4, 4, Color::Red());
  const auto a = LoadTexture("SideA");
  const auto b = LoadTexture("SideB");
  const auto broken = LoadTexture("SideBroken");
  ASSERT_TRUE(a && b && broken);
  // The file is spoilt only after LoadTexture has accepted it, so the failure falls in the
  // decoding and not in the loading.
  assets.Write("textures/SideBroken.png", "not a picture any more");

  test::Warnings warnings;
  // The null entry must be passed over without harm to the others.
  Texture* pictures[] = {a.get(), b.get(), broken.get(), nullptr};
  DecodeSideBySide(pictures);
  // Width times height times four bytes; asserted first because the next line indexes into the
  // data.
  ASSERT_EQ(a->rgba.size(), 8u * 4u * 4u);
  EXPECT_EQ(a->rgba[0], 255) << "red";
  ASSERT_EQ(b->rgba.size(), 4u * 8u * 4u);
  EXPECT_EQ(b->rgba[2], 255) << "blue";
  EXPECT_TRUE(broken->rgba.empty());
  EXPECT_TRUE(warnings.lines.empty()) << "the workers never warn";
  EXPECT_TRUE(broken->Pixels().empty());
  ASSERT_EQ(warnings.lines.size(), 1u) << "the broken one warns when it is read, as any picture";
  EXPECT_NE(warnings.lines[0].find("SideBroken.png"), std::string::npos) << warnings.lines[0];
}

}  // namespace
}  // namespace tb
