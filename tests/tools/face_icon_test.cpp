// SPDX-License-Identifier: MIT
#include "face_icon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "left_eye_box.h"

namespace twq {
namespace {

struct Rgba {
  int red = 0;
  int green = 0;
  int blue = 0;
  int alpha = 0;
};

class FaceIcon : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    screen_ = new Picture(drawSmilingFace());
    face_ = new FaceCutout(cutOutFace(*screen_));
  }
  static void TearDownTestSuite() {
    delete face_;
    delete screen_;
  }

  void SetUp() override { icon_ = themeIcon(*screen_, *face_, size()); }

  [[nodiscard]] int size() const { return GetParam(); }
  [[nodiscard]] Rgba at(int x, int y) const {
    const std::size_t index = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size()) +
                               static_cast<std::size_t>(x)) *
                              4U;
    return {icon_[index], icon_[index + 1], icon_[index + 2], icon_[index + 3]};
  }
  // How many pixels of a row (or a column) are mostly opaque.
  [[nodiscard]] int opaqueAcross(int y) const {
    int count = 0;
    for (int x = 0; x < size(); ++x) {
      count += at(x, y).alpha >= 128 ? 1 : 0;
    }
    return count;
  }
  [[nodiscard]] int opaqueDown(int x) const {
    int count = 0;
    for (int y = 0; y < size(); ++y) {
      count += at(x, y).alpha >= 128 ? 1 : 0;
    }
    return count;
  }

  static Picture* screen_;
  static FaceCutout* face_;
  std::vector<std::uint8_t> icon_;
};

Picture* FaceIcon::screen_ = nullptr;
FaceCutout* FaceIcon::face_ = nullptr;

TEST_P(FaceIcon, IsARoundYellowFaceOnATransparentSquare) {
  ASSERT_EQ(icon_.size(), static_cast<std::size_t>(size() * size() * 4));
  const int last = size() - 1;
  for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
    EXPECT_EQ(at(x, y).alpha, 0) << x << "," << y;
  }
  // The middle of the face, between the eyes and the mouth, in the fill
  // colour of the feedback screen (light yellow 0xFFFF55).
  const Rgba middle = at(size() / 2, size() / 2);
  EXPECT_EQ(middle.alpha, 255);
  EXPECT_GE(middle.red, 240);
  EXPECT_GE(middle.green, 240);
  EXPECT_LE(middle.blue, 120);
  // Round as on the 4:3 screen, not squeezed as the 640x350 raster holds it,
  // and filling the square but for its margin.
  const int across = opaqueAcross(size() / 2);
  const int down = opaqueDown(size() / 2);
  // (The outline is one raster row thick at the top and the bottom, a
  // little more than a column at the sides, so a pixel or two may differ.)
  EXPECT_NEAR(across, down, size() / 16 + 1);
  EXPECT_GE(across, size() * 9 / 10);
}

TEST_P(FaceIcon, ShowsItsSmileAtEverySize) {
  // Somewhere in the lower third the mouth's blue outweighs the yellow.
  bool smile = false;
  for (int y = size() * 2 / 3; y < size(); ++y) {
    for (int x = size() / 3; x < size() * 2 / 3; ++x) {
      const Rgba pixel = at(x, y);
      smile = smile || (pixel.alpha == 255 && pixel.blue > pixel.red + 40);
    }
  }
  EXPECT_TRUE(smile);
}

INSTANTIATE_TEST_SUITE_P(ThemeSizes, FaceIcon, ::testing::Values(16, 22, 24, 32, 48, 64, 128, 256));

// The scaled-down sizes whose eyes are set on whole pixels: the face the
// same mirrored, and each eye a solid box of the eye's black in a ring of
// the face's yellow, with no shade of a smear anywhere in the upper face.
class FittedEyes : public FaceIcon {
 protected:
  [[nodiscard]] static bool isEye(const Rgba& pixel) {
    return pixel.red == 0 && pixel.green == 0 && pixel.blue == 0 && pixel.alpha == 255;
  }
  [[nodiscard]] static bool isFill(const Rgba& pixel) {
    return pixel.red == 0xFF && pixel.green == 0xFF && pixel.blue == 0x55 && pixel.alpha == 255;
  }
};

TEST_P(FittedEyes, IsTheSameMirrored) {
  for (int y = 0; y < size(); ++y) {
    for (int x = 0; x < size() / 2; ++x) {
      const Rgba left = at(x, y);
      const Rgba right = at(size() - 1 - x, y);
      EXPECT_TRUE(left.red == right.red && left.green == right.green && left.blue == right.blue &&
                  left.alpha == right.alpha)
          << x << "," << y;
    }
  }
}

TEST_P(FittedEyes, HasCrispEyesInTheUpperFace) {
  const auto [left, top, right, bottom] =
      leftEyeBox(size(), size() / 2, [&](int x, int y) { return isEye(at(x, y)); });
  ASSERT_GE(right, 0) << "no eye";
  EXPECT_GE(right - left + 1, 2);
  EXPECT_GE(bottom - top + 1, 2);
  for (int y = top - 1; y <= bottom + 1; ++y) {
    for (int x = left - 1; x <= right + 1; ++x) {
      const bool inEye = x >= left && x <= right && y >= top && y <= bottom;
      EXPECT_TRUE(inEye ? isEye(at(x, y)) : isFill(at(x, y))) << x << "," << y;
    }
  }
  // Inside the outline, above the middle, only the yellow and the eyes.
  const double middle = size() / 2.0;
  for (int y = 0; y < size() / 2; ++y) {
    for (int x = 0; x < size(); ++x) {
      if (std::hypot(x + 0.5 - middle, y + 0.5 - middle) < middle * 0.8) {
        EXPECT_TRUE(isEye(at(x, y)) || isFill(at(x, y))) << "a shade at " << x << "," << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ScaledSizes, FittedEyes, ::testing::Values(32, 48, 64));

TEST(FaceSvg, DrawsTheScreensPixelsAsRectanglesOfItsColours) {
  const Picture screen = drawSmilingFace();
  const std::string svg = faceSvg(screen, cutOutFace(screen));
  EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0U);
  EXPECT_NE(svg.find("fill=\"#ffff55\""), std::string::npos);
  EXPECT_NE(svg.find("fill=\"#0000aa\""), std::string::npos);
  // Every rectangle lies inside the square of the view box.
  float side = 0;
  ASSERT_EQ(
      std::sscanf(svg.c_str(), "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %f", &side),
      1);
  int rectangles = 0;
  for (std::size_t at = svg.find("<rect "); at != std::string::npos;
       at = svg.find("<rect ", at + 1)) {
    float x = 0;
    float y = 0;
    int width = 0;
    float height = 0;
    ASSERT_EQ(std::sscanf(svg.c_str() + at, "<rect x=\"%f\" y=\"%f\" width=\"%d\" height=\"%f\"",
                          &x, &y, &width, &height),
              4);
    EXPECT_TRUE(x >= 0 && y >= 0 && x + static_cast<float>(width) <= static_cast<float>(side) &&
                y + height <= static_cast<float>(side))
        << svg.substr(at, 80);
    ++rectangles;
  }
  // Rows with the same runs are merged: far fewer than a rectangle per row.
  EXPECT_GT(rectangles, 100);
  EXPECT_LT(rectangles, 1000);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

}  // namespace
}  // namespace twq
