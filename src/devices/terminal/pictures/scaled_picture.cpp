// SPDX-License-Identifier: MIT
#include "devices/terminal/pictures/scaled_picture.h"

#include <algorithm>
#include <vector>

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

// Which source pixel each target pixel shows.
struct Mapping {
  PixelRect shown;           // the target pixels that show the picture
  std::vector<int> columns;  // per target column, the source column or -1
  std::vector<int> rows;     // per target row, the source row or -1
};

Mapping mappingOf(const Picture& source, CellPixels cell) {
  const PixelSize target{kColumns * cell.width, kRows * cell.height};
  PixelRect shown = letterbox(target);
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
  return {shown, sourcePositions(target.width, shown.x, shown.width, source.width),
          sourcePositions(target.height, shown.y, shown.height, source.height)};
}

// The target positions whose source position lies in [from, to): one run,
// as the source positions grow with the target's.
std::pair<int, int> targetRun(const std::vector<int>& positions, int from, int to) {
  const auto begin = std::find_if(positions.begin(), positions.end(),
                                  [from](int source) { return source >= from; });
  const auto end =
      std::find_if(begin, positions.end(), [to](int source) { return source >= to || source < 0; });
  return {static_cast<int>(begin - positions.begin()), static_cast<int>(end - positions.begin())};
}

void copyPixels(const Picture& source, const Mapping& mapping, PixelRect area, Picture& target) {
  for (int y = area.y; y < area.y + area.height; ++y) {
    const std::size_t from = static_cast<std::size_t>(mapping.rows[static_cast<std::size_t>(y)]) *
                             static_cast<std::size_t>(source.width);
    const std::size_t to = static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width);
    for (int x = area.x; x < area.x + area.width; ++x) {
      target.pixels[to + static_cast<std::size_t>(x)] =
          source.pixels[from +
                        static_cast<std::size_t>(mapping.columns[static_cast<std::size_t>(x)])];
    }
  }
}

}  // namespace

void scaleToCells(const Picture& source, CellPixels cell, Picture& target) {
  target.width = kColumns * cell.width;
  target.height = kRows * cell.height;
  target.pixels.assign(
      static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height), 0);
  const Mapping mapping = mappingOf(source, cell);
  copyPixels(source, mapping, mapping.shown, target);
}

namespace {

PixelRect areaIn(const Mapping& mapping, PixelRect area) {
  const auto [left, right] = targetRun(mapping.columns, area.x, area.x + area.width);
  const auto [top, bottom] = targetRun(mapping.rows, area.y, area.y + area.height);
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace

PixelRect scaledArea(const Picture& source, CellPixels cell, PixelRect area) {
  return areaIn(mappingOf(source, cell), area);
}

PixelRect scaleAreaToCells(const Picture& source, CellPixels cell, PixelRect area,
                           Picture& target) {
  const Mapping mapping = mappingOf(source, cell);
  const PixelRect scaled = areaIn(mapping, area);
  copyPixels(source, mapping, scaled, target);
  return scaled;
}

}  // namespace twq
