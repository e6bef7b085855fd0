// SPDX-License-Identifier: MIT
// The place the processor-drawn canvases put the picture in: drawn whole
// whenever the window or the picture changes size, and otherwise only
// where a change of the picture reaches.
#include "devices/window/picture_placement.h"

#include <gtest/gtest.h>

namespace twq {
namespace {

Picture blank(PixelSize size) {
  return {size.width, size.height,
          std::vector<std::uint32_t>(static_cast<std::size_t>(size.width * size.height))};
}

TEST(PicturePlacementTest, AnyChangeOfSizeAsksForTheWholeWindowAndNothingElseDoes) {
  PicturePlacement placement;
  struct Step {
    const char* what;
    PixelSize output;
    PixelSize source;
    bool whole;
  };
  const Step steps[] = {
      {"the first picture", {1280, 960}, {640, 350}, true},
      {"the same sizes again", {1280, 960}, {640, 350}, false},
      {"a larger window", {1920, 1080}, {640, 350}, true},
      {"another display kind", {1920, 1080}, {640, 200}, true},
      {"nothing changed", {1920, 1080}, {640, 200}, false},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(placement.fit(step.output, step.source), step.whole) << step.what;
  }
  EXPECT_EQ(placement.place(), (PixelRect{240, 0, 1440, 1080}));
}

bool holds(const PixelRect& outer, const PixelRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

TEST(PicturePlacementTest, DrawsTheWholePlaceOrWhatAChangeReachesOrNothing) {
  PicturePlacement placement;
  placement.fit({1280, 960}, {640, 480});
  const PixelRect whole = placement.drawn({}, true);
  EXPECT_EQ(whole, (PixelRect{0, 0, 1280, 960}));
  // A cell of the picture, twice as large in the window, and no more than
  // the scaler's reach around it.
  const PixelRect cell = placement.drawn({10, 20, 8, 14}, false);
  EXPECT_TRUE(holds(cell, {20, 40, 16, 28}));
  EXPECT_TRUE(holds({18, 38, 20, 32}, cell));
  EXPECT_TRUE(holds(whole, placement.drawn({632, 466, 8, 14}, false)));
  EXPECT_EQ(placement.drawn({}, false), PixelRect{});

  // A window too small to hold a pixel of the picture draws nothing.
  placement.fit({0, 0}, {640, 480});
  EXPECT_EQ(placement.drawn({}, true), PixelRect{});
}

TEST(PicturePlacementTest, ARectangleComesOutAsThatPartOfTheWholePicture) {
  PicturePlacement placement;
  placement.fit({1000, 700}, {640, 350});
  Picture picture = blank({640, 350});
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    picture.pixels[i] = static_cast<std::uint32_t>(i * 0x010307U) & 0xFFFFFFU;
  }
  std::vector<std::uint32_t> whole;
  const PixelRect all = placement.drawn({}, true);
  placement.scale(picture, all, whole);
  std::vector<std::uint32_t> part{1, 2, 3};  // what a former call left
  const PixelRect rect = placement.drawn({100, 50, 8, 14}, false);
  placement.scale(picture, rect, part);
  ASSERT_EQ(part.size(), static_cast<std::size_t>(rect.width * rect.height));
  for (int y = 0; y < rect.height; ++y) {
    for (int x = 0; x < rect.width; ++x) {
      ASSERT_EQ(part[static_cast<std::size_t>(y * rect.width + x)],
                whole[static_cast<std::size_t>((rect.y + y) * all.width + rect.x + x)])
          << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace twq
