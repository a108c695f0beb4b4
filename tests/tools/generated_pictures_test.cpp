// SPDX-License-Identifier: MIT
// Facts about the pictures that the build generated: sizes, nine-slice middles, tiling and sky seams.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

const std::filesystem::path kAssets = TILTBALL_GENERATED_ASSETS;

struct Picture {
  int width = 0, height = 0, channels = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
  const unsigned char* At(int x, int y) const { return pixels.get() + (static_cast<size_t>(y) * width + x) * channels; }
};

Picture Load(const std::string& relative) {
  Picture p;
  const auto path = (kAssets / relative).string();
  p.pixels.reset(stbi_load(path.c_str(), &p.width, &p.height, &p.channels, 0));
  EXPECT_TRUE(p.pixels) << path << ": " << stbi_failure_reason();
  return p;
}

// Mean absolute difference per channel between two runs of pixels.
double MeanDifference(const Picture& a, int ax, int ay, int adx, int ady, const Picture& b, int bx, int by, int bdx,
                      int bdy, int count) {
  double sum = 0.0;
  for (int i = 0; i < count; ++i) {
    const unsigned char* pa = a.At(ax + i * adx, ay + i * ady);
    const unsigned char* pb = b.At(bx + i * bdx, by + i * bdy);
    for (int c = 0; c < a.channels; ++c) sum += std::abs(pa[c] - pb[c]);
  }
  return sum / (count * a.channels);
}

TEST(GeneratedPictures, HaveTheirDocumentedSizes) {
  struct Case {
    const char* file;
    int width, height, channels;
  };
  const Case cases[] = {
      {"ui/button.png", 192, 96, 4},
      {"ui/button_pressed.png", 192, 96, 4},
      {"ui/panel.png", 256, 256, 4},
      {"ui/stage_clear.png", 160, 160, 4},
      {"ui/stage_locked.png", 160, 160, 4},
      {"ui/icon_pause.png", 128, 128, 4},
      {"ui/icon_play.png", 128, 128, 4},
      {"ui/icon_sound_on.png", 128, 128, 4},
      {"ui/icon_sound_off.png", 128, 128, 4},
      {"ui/icon_music_on.png", 128, 128, 4},
      {"ui/icon_music_off.png", 128, 128, 4},
      {"ui/slider_track.png", 128, 32, 4},
      {"ui/slider_fill.png", 128, 32, 4},
      {"ui/slider_knob.png", 64, 64, 4},
      {"ui/logo.png", 1024, 384, 4},
      {"ui/app_icon.png", 256, 256, 4},
      {"textures/floor_tile.png", 512, 512, 3},
      {"textures/wood_planks.png", 512, 512, 3},
      {"textures/metal_plate.png", 256, 256, 3},
      {"textures/crate.png", 256, 256, 3},
      {"textures/jump_pad.png", 256, 256, 3},
      {"textures/goal_checker.png", 256, 256, 3},
  };
  for (const auto& c : cases) {
    const Picture p = Load(c.file);
    EXPECT_EQ(p.width, c.width) << c.file;
    EXPECT_EQ(p.height, c.height) << c.file;
    EXPECT_EQ(p.channels, c.channels) << c.file;
  }
}

// The border that the file beside a nine-slice sprite gives, checked to be the same on all sides.
int SidecarBorder(const std::string& sprite) {
  std::ifstream in(kAssets / (sprite.substr(0, sprite.size() - 4) + ".json"));
  const auto doc = nlohmann::json::parse(in, nullptr, false);
  EXPECT_TRUE(doc.is_object()) << sprite;
  if (!doc.is_object()) return 0;
  const auto& b = doc["border"];
  const int left = b.value("left", 0);
  EXPECT_EQ(b.value("right", 0), left);
  EXPECT_EQ(b.value("top", 0), left);
  EXPECT_EQ(b.value("bottom", 0), left);
  return left;
}

TEST(GeneratedPictures, NineSliceMiddlesRepeat) {
  // Between the documented left and right borders every column equals the middle one; between the
  // top and bottom borders the outline (alpha) of every row equals the middle row's, and only a
  // vertical shading may change. So stretching the middle never smears a corner or an edge.
  struct Case {
    const char* file;
    int border;
  };
  for (const Case& c : {Case{"ui/button.png", 32}, Case{"ui/button_pressed.png", 32}, Case{"ui/panel.png", 48},
                        Case{"ui/slider_track.png", 16}, Case{"ui/slider_fill.png", 16}}) {
    SCOPED_TRACE(c.file);
    ASSERT_EQ(SidecarBorder(c.file), c.border);
    const Picture p = Load(c.file);
    ASSERT_EQ(p.channels, 4);
    EXPECT_EQ(p.At(0, 0)[3], 0) << "corner should be transparent";
    for (int y = 0; y < p.height; ++y) {
      EXPECT_LE(MeanDifference(p, c.border, y, 1, 0, p, p.width / 2, y, 0, 0, p.width - 2 * c.border), 1.0) << y;
    }
    for (int y = c.border; y < p.height - c.border; ++y) {
      for (int x = 0; x < p.width; ++x) ASSERT_NEAR(p.At(x, y)[3], p.At(x, p.height / 2)[3], 1) << x << "," << y;
    }
  }
}

TEST(GeneratedPictures, TexturesTileWithoutSeams) {
  // (The chequer tiles by construction: an even number of squares; its seam is a square's edge.)
  for (const char* file : {"textures/floor_tile.png", "textures/wood_planks.png", "textures/metal_plate.png",
                           "textures/floor_meadow.png", "textures/floor_canyon.png", "textures/floor_frost.png",
                           "textures/floor_ruins.png", "textures/floor_night.png"}) {
    SCOPED_TRACE(file);
    const Picture p = Load(file);
    // The step from the last column (row) back to the first is like any step inside the picture.
    double inside = 0.0;
    for (int x = 1; x < p.width; ++x) inside += MeanDifference(p, x - 1, 0, 0, 1, p, x, 0, 0, 1, p.height);
    inside /= p.width - 1;
    EXPECT_LE(MeanDifference(p, p.width - 1, 0, 0, 1, p, 0, 0, 0, 1, p.height), 2.0 * inside + 1.0);
    EXPECT_LE(MeanDifference(p, 0, p.height - 1, 1, 0, p, 0, 0, 1, 0, p.width), 2.0 * inside + 1.0);
  }
}

TEST(GeneratedSkies, EightSkiesOfSixSquareFacesThatMeetAtTheEdges) {
  for (int sky = 1; sky <= 8; ++sky) {
    const std::string dir = "skies/Skybox" + std::to_string(sky) + "/";
    SCOPED_TRACE(dir);
    const Picture px = Load(dir + "px.png"), nx = Load(dir + "nx.png"), py = Load(dir + "py.png"),
                  ny = Load(dir + "ny.png"), pz = Load(dir + "pz.png"), nz = Load(dir + "nz.png");
    for (const Picture* face : {&px, &nx, &py, &ny, &pz, &nz}) {
      ASSERT_EQ(face->width, face->height);
      ASSERT_EQ(face->width, px.width);
      ASSERT_GE(face->width, 256);
      ASSERT_LE(face->width, 512);
    }
    const int n = px.width, last = n - 1;
    // Edges that touch in the cube-map layout: +X left meets +Z right, +X right meets -Z left,
    // -X right meets +Z left, +Y bottom meets +Z top, -Y top meets +Z bottom.
    EXPECT_LE(MeanDifference(px, 0, 0, 0, 1, pz, last, 0, 0, 1, n), 4.0);
    EXPECT_LE(MeanDifference(px, last, 0, 0, 1, nz, 0, 0, 0, 1, n), 4.0);
    EXPECT_LE(MeanDifference(nx, last, 0, 0, 1, pz, 0, 0, 0, 1, n), 4.0);
    EXPECT_LE(MeanDifference(py, 0, last, 1, 0, pz, 0, 0, 1, 0, n), 4.0);
    EXPECT_LE(MeanDifference(ny, 0, 0, 1, 0, pz, 0, last, 1, 0, n), 4.0);
  }
}

}  // namespace
