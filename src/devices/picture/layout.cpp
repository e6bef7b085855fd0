// SPDX-License-Identifier: MIT
#include "devices/picture/layout.h"

#include <algorithm>

namespace twq {
namespace {

int ceilingDivide(int numerator, int denominator) {
  // Adding denominator - 1 rounds a positive quotient up: 1080 over 200 becomes 1279 / 200 = 6,
  // not 5.
  return (numerator + denominator - 1) / denominator;
}

int factorFor(int source, int destination, int largest) {
  const int covering = std::max(1, ceilingDivide(destination, source));
  // The texture limit wins over covering the destination; a source larger than the limit still
  // gets 1, never 0.
  return std::max(1, std::min(covering, largest / source));
}

}  // namespace

PixelRect letterbox(PixelSize output) {
  PixelRect picture;
  // Cross-multiplied to compare the shapes in whole numbers: 1920x1080 gives 5760 > 4320, so the
  // height decides and the picture is 1440x1080 at x = 240.
  if (output.width * 3 > output.height * 4) {
    picture.height = output.height;
    picture.width = output.height * 4 / 3;
  } else {
    picture.width = output.width;
    picture.height = output.width * 3 / 4;
  }
  picture.x = (output.width - picture.width) / 2;
  picture.y = (output.height - picture.height) / 2;
  return picture;
}

ScaleFactors preScale(PixelSize source, PixelSize destination, PixelSize largestTexture) {
  return {factorFor(source.width, destination.width, largestTexture.width),
          factorFor(source.height, destination.height, largestTexture.height)};
}

PixelSize windowedSize(PixelSize desktop) {
  constexpr PixelSize kUnit{640, 480};
  // Nine tenths leaves room for a panel and the window's frame.
  const int across = desktop.width * 9 / 10 / kUnit.width;
  const int down = desktop.height * 9 / 10 / kUnit.height;
  // The tighter direction decides: 1920x1080 allows 1728 / 640 = 2 and 972 / 480 = 2, hence
  // 1280x960.
  const int factor = std::max(1, std::min(across, down));
  return {kUnit.width * factor, kUnit.height * factor};
}

}  // namespace twq
