// SPDX-License-Identifier: MIT
#include "devices/picture/layout.h"

#include <gtest/gtest.h>

namespace twq {
namespace {

struct LetterboxCase {
  PixelSize output;
  PixelRect expected;
};

TEST(PictureLayoutTest, LetterboxIsTheLargestCentredFourToThreeRectangle) {
  const LetterboxCase cases[] = {
      {{1920, 1080}, {240, 0, 1440, 1080}},  // bars left and right
      {{1280, 1024}, {0, 32, 1280, 960}},    // bars above and below
      {{800, 600}, {0, 0, 800, 600}},
      {{640, 480}, {0, 0, 640, 480}},
      {{3840, 2160}, {480, 0, 2880, 2160}},
      {{100, 50}, {17, 0, 66, 50}},
      {{0, 0}, {0, 0, 0, 0}},
  };
  for (const auto& [output, expected] : cases) {
    EXPECT_EQ(letterbox(output), expected) << output.width << "x" << output.height;
  }
}

struct PreScaleCase {
  PixelSize source;
  PixelSize destination;
  PixelSize largestTexture;
  ScaleFactors expected;
};

TEST(PictureLayoutTest, PreScaleTakesTheSmallestWholeFactorsThatCoverTheDestination) {
  constexpr PixelSize kRoomy{16384, 16384};
  const PreScaleCase cases[] = {
      {{640, 350}, {1280, 960}, kRoomy, {2, 3}},          // EgaVga on 1280x1024
      {{640, 400}, {1440, 1080}, kRoomy, {3, 3}},         // text on 1920x1080
      {{640, 200}, {1440, 1080}, kRoomy, {3, 6}},         // Cga on 1920x1080
      {{640, 400}, {640, 480}, kRoomy, {1, 2}},           // a little taller than the source
      {{640, 400}, {1280, 800}, kRoomy, {2, 2}},          // exact multiples need no smoothing
      {{640, 350}, {66, 50}, kRoomy, {1, 1}},             // never below one
      {{640, 200}, {2880, 2160}, {2048, 2048}, {3, 10}},  // kept within the texture limit
  };
  for (const auto& [source, destination, largest, expected] : cases) {
    EXPECT_EQ(preScale(source, destination, largest), expected)
        << source.width << "x" << source.height << " to " << destination.width << "x"
        << destination.height;
  }
}

TEST(PictureLayoutTest, WindowedSizeIsAWholeMultipleOf640x480WithAMargin) {
  EXPECT_EQ(windowedSize({1920, 1080}), (PixelSize{1280, 960}));
  EXPECT_EQ(windowedSize({3840, 2160}), (PixelSize{2560, 1920}));
  EXPECT_EQ(windowedSize({1280, 1024}), (PixelSize{640, 480}));
  EXPECT_EQ(windowedSize({320, 200}), (PixelSize{640, 480}));
}

}  // namespace
}  // namespace twq
