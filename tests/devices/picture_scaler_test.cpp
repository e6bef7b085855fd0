// SPDX-License-Identifier: MIT
// The picture scaled to its place in a window or on the page's canvas: a
// part rescaled alone must match the whole, and the part a change reaches
// must hold all of what it changes.
#include "devices/picture/picture_scaler.h"

#include <gtest/gtest.h>

#include <vector>

namespace twq {
namespace {

// Yellow runs three pixels wide shift with each row, and the pixels between them follow a gradient
// that varies with x and y. At (0, 0) the pixel is 0xFFFF55, at (3, 0) it is 0x030609. Neighbours
// differ so often that a part sampled from the wrong offset shows up in a comparison.
Picture stripes(int width, int height) {
  Picture picture{width, height, {}};
  picture.pixels.resize(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.pixels[static_cast<std::size_t>(y * width + x)] =
          ((x / 3 + y) % 2 == 0) ? 0xFFFF55U
                                 : static_cast<std::uint32_t>((x * 0x010203 + y) & 0xFFFFFF);
    }
  }
  return picture;
}

// The rows are packed with a stride of rect.width, so pixel (x, y) of the rectangle is at y *
// rect.width + x, counted from the rectangle's own corner.
std::vector<std::uint32_t> scaled(const PictureScaler& scaler, const Picture& picture,
                                  const PixelRect& rect) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(rect.width * rect.height));
  scaler.scale(picture, rect, out.data(), rect.width);
  return out;
}

// The texture limit of 1 << 20 a side is far above what these places need, so it never lowers the
// factors: 640x350 into 1280x960 gets 2 across and 3 down.
PictureScaler scalerFor(const Picture& picture, PixelSize place) {
  const PixelSize source{picture.width, picture.height};
  return {source, place, preScale(source, place, {1 << 20, 1 << 20})};
}

struct Output {
  const char* name;
  PixelSize place;
};

// "doubled" is an exact multiple on both axes. "shrunk" is narrower than the 640x350 source but
// taller, so it reduces one axis while it enlarges the other.
constexpr Output kPlaces[] = {
    {"shrunk", {500, 375}},    {"same size", {640, 350}},  {"doubled", {1280, 700}},
    {"1280x960", {1280, 960}}, {"odd sizes", {1021, 767}},
};

TEST(PictureScalerTest, ARectangleScaledAloneMatchesTheWholePicture) {
  const Picture picture = stripes(640, 350);
  for (const Output& output : kPlaces) {
    SCOPED_TRACE(output.name);
    const PictureScaler scaler = scalerFor(picture, output.place);
    const PixelRect all{0, 0, output.place.width, output.place.height};
    const std::vector<std::uint32_t> whole = scaled(scaler, picture, all);
    // The offset is inside the picture, so the part has neighbours on all sides. At 500x375 it
    // starts at (166, 93), and its first pixel must equal whole[93 * 500 + 166].
    const PixelRect part{output.place.width / 3, output.place.height / 4, 37, 23};
    const std::vector<std::uint32_t> alone = scaled(scaler, picture, part);
    for (int y = 0; y < part.height; ++y) {
      for (int x = 0; x < part.width; ++x) {
        ASSERT_EQ(alone[static_cast<std::size_t>(y * part.width + x)],
                  whole[static_cast<std::size_t>((part.y + y) * all.width + part.x + x)])
            << "at " << x << "," << y;
      }
    }
  }
}

TEST(PictureScalerTest, EveryOutputPixelAChangeTouchesLiesInItsPlaceRectangle) {
  const Picture before = stripes(640, 350);
  const PixelRect cell{9 * 8, 12 * 14, 8, 14};
  Picture after = before;
  for (int y = cell.y; y < cell.y + cell.height; ++y) {
    for (int x = cell.x; x < cell.x + cell.width; ++x) {
      after.pixels[static_cast<std::size_t>(y * 640 + x)] = 0x0000AAU;
    }
  }
  for (const Output& output : kPlaces) {
    SCOPED_TRACE(output.name);
    const PictureScaler scaler = scalerFor(before, output.place);
    const PixelRect all{0, 0, output.place.width, output.place.height};
    const auto was = scaled(scaler, before, all);
    const auto now = scaled(scaler, after, all);
    const PixelRect reach = scaler.placeRectOf(cell);
    int changed = 0;
    for (int y = 0; y < all.height; ++y) {
      for (int x = 0; x < all.width; ++x) {
        const auto index = static_cast<std::size_t>(y * all.width + x);
        if (was[index] != now[index]) {
          ++changed;
          ASSERT_TRUE(x >= reach.x && x < reach.x + reach.width && y >= reach.y &&
                      y < reach.y + reach.height)
              << "at " << x << "," << y;
        }
      }
    }
    // Without a changed pixel the loop above would pass without checking anything.
    EXPECT_GT(changed, 0);
    // Only a pixel of blending on each side beyond the cell's own share.
    EXPECT_LE(reach.width, cell.width * output.place.width / 640 + 3);
  }
}

// The steps of 7 and 5 are odd, so the samples fall on both halves of the doubled blocks: x = 0,
// 5, 10, 15 read source columns 0, 2, 5, 7.
TEST(PictureScalerTest, AWholeFactorShowsEachPixelAsASharpBlock) {
  const Picture picture = stripes(640, 350);
  const PictureScaler scaler = scalerFor(picture, {1280, 700});
  const auto out = scaled(scaler, picture, {0, 0, 1280, 700});
  for (int y = 0; y < 700; y += 7) {
    for (int x = 0; x < 1280; x += 5) {
      ASSERT_EQ(out[static_cast<std::size_t>(y * 1280 + x)],
                picture.pixels[static_cast<std::size_t>((y / 2) * 640 + x / 2)]);
    }
  }
}

}  // namespace
}  // namespace twq
