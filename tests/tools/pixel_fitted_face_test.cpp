// SPDX-License-Identifier: MIT
#include "pixel_fitted_face.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "left_eye_box.h"

namespace twq {
namespace {

constexpr std::uint32_t kTransparent = 0xFF000000;
constexpr std::uint32_t kFill = 0xFFFF55;
constexpr std::uint32_t kOutline = 0x0000AA;
constexpr std::uint32_t kEye = 0x000000;

// The small icons, drawn on whole pixels: each pixel is transparent or one
// of the face's three colours, and every feature keeps its shape.
class PixelFittedFace : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    screen_ = new Picture(drawSmilingFace());
    face_ = new FaceCutout(cutOutFace(*screen_));
  }
  static void TearDownTestSuite() {
    delete face_;
    delete screen_;
  }

  void SetUp() override {
    const std::vector<std::uint8_t> rgba = pixelFittedFaceIcon(*screen_, *face_, size());
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(size() * size() * 4));
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
      ASSERT_TRUE(rgba[i + 3] == 0 || rgba[i + 3] == 255) << "a blended pixel at " << i / 4;
      colours_.push_back(rgba[i + 3] == 0 ? kTransparent
                                          : static_cast<std::uint32_t>(
                                                rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]));
    }
  }

  [[nodiscard]] int size() const { return GetParam(); }
  [[nodiscard]] std::uint32_t at(int x, int y) const {
    if (x < 0 || y < 0 || x >= size() || y >= size()) {
      return kTransparent;
    }
    return colours_[static_cast<std::size_t>(y * size() + x)];
  }
  // Outline-coloured pixels with no transparent pixel among their eight
  // neighbours: the mouth.
  [[nodiscard]] bool isMouth(int x, int y) const {
    if (at(x, y) != kOutline) {
      return false;
    }
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (at(x + dx, y + dy) == kTransparent) {
          return false;
        }
      }
    }
    return true;
  }

  static Picture* screen_;
  static FaceCutout* face_;
  std::vector<std::uint32_t> colours_;
};

Picture* PixelFittedFace::screen_ = nullptr;
FaceCutout* PixelFittedFace::face_ = nullptr;

TEST_P(PixelFittedFace, HasOnlyTheFacesColoursAndIsTheSameMirrored) {
  const std::set<std::uint32_t> allowed{kTransparent, kFill, kOutline, kEye};
  for (int y = 0; y < size(); ++y) {
    for (int x = 0; x < size(); ++x) {
      EXPECT_TRUE(allowed.contains(at(x, y))) << std::hex << at(x, y) << " at " << x << "," << y;
      EXPECT_EQ(at(x, y), at(size() - 1 - x, y)) << x << "," << y;
    }
  }
}

TEST_P(PixelFittedFace, IsRingedByAnOutlineOnePixelWide) {
  // Every face pixel beside the transparent outside is outline, and the
  // face reaches the icon's edge on all four sides.
  for (int y = 0; y < size(); ++y) {
    for (int x = 0; x < size(); ++x) {
      const bool besideOutside = at(x - 1, y) == kTransparent || at(x + 1, y) == kTransparent ||
                                 at(x, y - 1) == kTransparent || at(x, y + 1) == kTransparent;
      if (at(x, y) != kTransparent && besideOutside) {
        EXPECT_EQ(at(x, y), kOutline) << x << "," << y;
      }
    }
  }
  const int middle = size() / 2;
  EXPECT_EQ(at(middle, 0), kOutline);
  EXPECT_EQ(at(middle, size() - 1), kOutline);
  EXPECT_EQ(at(0, middle), kOutline);
  EXPECT_EQ(at(size() - 1, middle), kOutline);
  // One pixel wide, on the slants too: no two-by-two square holds more
  // than two outline pixels (three would be a corner of a thick step).
  for (int y = 0; y + 1 < size(); ++y) {
    for (int x = 0; x + 1 < size(); ++x) {
      int outline = 0;
      for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        outline += at(x + dx, y + dy) == kOutline ? 1 : 0;
      }
      EXPECT_LE(outline, 2) << "a thick line at " << x << "," << y;
    }
  }
}

TEST_P(PixelFittedFace, HasTwoEyesOfAtLeastTwoByTwoPixelsAboveTheMiddle) {
  const auto [left, top, right, bottom] =
      leftEyeBox(size(), size(), [&](int x, int y) { return at(x, y) == kEye; });
  ASSERT_GE(right, 0) << "no eye";
  EXPECT_GE(right - left + 1, 2);
  EXPECT_GE(bottom - top + 1, 2);
  EXPECT_LT(bottom, size() / 2);
  // A solid box, apart from the other eye (its mirror image).
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      EXPECT_EQ(at(x, y), kEye) << x << "," << y;
    }
  }
  EXPECT_LT(right, size() / 2 - 1);
}

TEST_P(PixelFittedFace, SmilesWithOneUnbrokenLineBelowTheMiddle) {
  std::vector<std::pair<int, int>> mouth;
  for (int y = 0; y < size(); ++y) {
    for (int x = 0; x < size(); ++x) {
      if (isMouth(x, y)) {
        mouth.emplace_back(x, y);
      }
    }
  }
  ASSERT_GE(mouth.size(), static_cast<std::size_t>(size() / 3)) << "no mouth";
  // Its lowest pixels in the middle, its ends higher up: a smile.
  int lowest = 0;
  int endRow = size();
  int leftEnd = size();
  for (const auto& [x, y] : mouth) {
    EXPECT_GT(y, size() / 2) << x << "," << y;
    lowest = std::max(lowest, y);
    if (x < leftEnd) {
      leftEnd = x;
      endRow = y;
    }
  }
  EXPECT_TRUE(isMouth(size() / 2, lowest) || isMouth(size() / 2 - 1, lowest));
  EXPECT_LT(endRow, lowest - 1);
  // One line: every pixel reached from the first through its eight
  // neighbours.
  std::set<std::pair<int, int>> reached{mouth.front()};
  std::vector<std::pair<int, int>> open{mouth.front()};
  while (!open.empty()) {
    const auto [x, y] = open.back();
    open.pop_back();
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (isMouth(x + dx, y + dy) && reached.insert({x + dx, y + dy}).second) {
          open.emplace_back(x + dx, y + dy);
        }
      }
    }
  }
  EXPECT_EQ(reached.size(), mouth.size());
}

INSTANTIATE_TEST_SUITE_P(SmallSizes, PixelFittedFace, ::testing::Values(16, 22, 24));

}  // namespace
}  // namespace twq
