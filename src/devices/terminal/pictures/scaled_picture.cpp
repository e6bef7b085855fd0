// SPDX-License-Identifier: MIT
#include "devices/terminal/pictures/scaled_picture.h"

#include <algorithm>
#include <vector>

#include "devices/picture/layout.h"
#include "screen/screen_model.h"

namespace twq {
namespace {

// For each target position, the source position under its centre, or -1
// in the bars outside the picture.
std::vector<int> sourcePositions(int targetLength, int start, int length, int sourceLength) {
  std::vector<int> positions(static_cast<std::size_t>(targetLength), -1);
  for (int at = start; at < start + length; ++at) {
    const long long centre = 2LL * (at - start) + 1;
    positions[static_cast<std::size_t>(at)] =
        static_cast<int>(centre * sourceLength / (2LL * length));
  }
  return positions;
}

}  // namespace

void scaleToCells(const Picture& source, CellPixels cell, Picture& target) {
  target.width = kColumns * cell.width;
  target.height = kRows * cell.height;
  target.pixels.assign(
      static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height), 0);
  PixelRect shown = letterbox({target.width, target.height});
  // Where the 4:3 shape would be narrower or lower than the screen's own
  // pixels, it grows up to them as far as the cells reach: a picture a
  // little off 4:3 reads better than one that drops rows and columns.
  if (shown.width < source.width) {
    shown.width = std::min(target.width, source.width);
    shown.x = (target.width - shown.width) / 2;
  }
  if (shown.height < source.height) {
    shown.height = std::min(target.height, source.height);
    shown.y = (target.height - shown.height) / 2;
  }
  const std::vector<int> columns =
      sourcePositions(target.width, shown.x, shown.width, source.width);
  const std::vector<int> rows =
      sourcePositions(target.height, shown.y, shown.height, source.height);
  for (int y = shown.y; y < shown.y + shown.height; ++y) {
    const std::size_t from = static_cast<std::size_t>(rows[static_cast<std::size_t>(y)]) *
                             static_cast<std::size_t>(source.width);
    const std::size_t to = static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width);
    for (int x = shown.x; x < shown.x + shown.width; ++x) {
      target.pixels[to + static_cast<std::size_t>(x)] =
          source.pixels[from + static_cast<std::size_t>(columns[static_cast<std::size_t>(x)])];
    }
  }
}

}  // namespace twq
