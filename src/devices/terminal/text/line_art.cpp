// SPDX-License-Identifier: MIT
#include "devices/terminal/text/line_art.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace twq {
namespace {

// Fewer pixels than this are a speck where a line only grazes the cell.
constexpr int kLeastLine = 3;

struct ColourCount {
  Rgb colour;
  int pixels = 0;
  int left = kCellWidth;
  int right = -1;
  int top = PixelBlock::kTallest;
  int bottom = -1;
  int rows = 0;  // the sum of the pixels' rows, for their mean

  // No more pixels than lines two pixels thick across and down its extent
  // would have: lines, crossing or not, and not an area.
  [[nodiscard]] bool thin() const {
    return pixels >= kLeastLine && pixels <= 2 * ((right - left + 1) + (bottom - top + 1));
  }
};

std::vector<ColourCount> countColours(const PixelBlock& block) {
  std::vector<ColourCount> counts;
  for (int y = 0; y < block.height; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      const Rgb pixel = block.pixels[static_cast<std::size_t>(y * kCellWidth + x)];
      auto found = std::find_if(counts.begin(), counts.end(),
                                [&](const ColourCount& c) { return c.colour == pixel; });
      if (found == counts.end()) {
        found = counts.insert(counts.end(), ColourCount{pixel});
      }
      ++found->pixels;
      found->left = std::min(found->left, x);
      found->right = std::max(found->right, x);
      found->top = std::min(found->top, y);
      found->bottom = std::max(found->bottom, y);
      found->rows += y;
    }
  }
  return counts;
}

// The sides of the cell the line reaches.
struct Sides {
  bool top = false;
  bool bottom = false;
  bool left = false;
  bool right = false;
};

// The sides the line crosses: a side it touches, unless it runs along it
// (a rule on the cell's top row crosses neither top nor bottom). Where it
// touches a side only at a corner, the corner belongs to the side across
// its way: the bottom for a steep line, the right or left for a flat one.
Sides sidesReached(const PixelBlock& block, const ColourCount& line) {
  const int width = line.right - line.left + 1;
  const int height = line.bottom - line.top + 1;
  const bool steep = height >= width;
  const int lastRow = block.height - 1;
  const int lastColumn = kCellWidth - 1;
  const auto isLine = [&](int x, int y) {
    return block.pixels[static_cast<std::size_t>(y * kCellWidth + x)] == line.colour;
  };
  Sides sides;
  for (int x = 0; x <= lastColumn; ++x) {
    const bool corner = x == 0 || x == lastColumn;
    sides.top = sides.top || (isLine(x, 0) && (!corner || steep));
    sides.bottom = sides.bottom || (isLine(x, lastRow) && (!corner || steep));
  }
  for (int y = 0; y <= lastRow; ++y) {
    const bool corner = y == 0 || y == lastRow;
    sides.left = sides.left || (isLine(0, y) && (!corner || !steep));
    sides.right = sides.right || (isLine(lastColumn, y) && (!corner || !steep));
  }
  // A line no more than two pixels across runs along the sides it touches.
  sides.top = sides.top && height > 2;
  sides.bottom = sides.bottom && height > 2;
  sides.left = sides.left && width > 2;
  sides.right = sides.right && width > 2;
  return sides;
}

// The horizontal line nearest the line's height in the cell: the scan
// lines 1, 3, 7 and 9 of the VT100 and its middle line.
char32_t horizontalAt(const ColourCount& line, int height) {
  constexpr std::array<char32_t, 5> kFromTop{U'\u23BA', U'\u23BB', U'\u2500', U'\u23BC', U'\u23BD'};
  const double middle = (static_cast<double>(line.rows) / line.pixels + 0.5) / height;
  const auto band = static_cast<std::size_t>(std::clamp(middle * 5.0, 0.0, 4.0));
  return kFromTop[band];
}

char32_t lineThrough(const ColourCount& line, Sides sides, int height) {
  const int across = (sides.left ? 1 : 0) + (sides.right ? 1 : 0);
  const int down = (sides.top ? 1 : 0) + (sides.bottom ? 1 : 0);
  if (down == 0) {
    // Along the cell, or ending in it without reaching its top or bottom.
    if (across > 0 || line.right - line.left >= line.bottom - line.top) {
      return horizontalAt(line, height);
    }
    return U'\u2502';
  }
  if (across == 0) {
    return U'\u2502';
  }
  if (down == 2) {
    return across == 2 ? U'\u253C' : sides.left ? U'\u2524' : U'\u251C';
  }
  if (across == 2) {
    return sides.top ? U'\u2534' : U'\u252C';
  }
  if (sides.top) {
    return sides.left ? U'\u2518' : U'\u2514';
  }
  return sides.left ? U'\u2510' : U'\u250C';
}

}  // namespace

ShownCell lineArt(const PixelBlock& block) {
  const std::vector<ColourCount> counts = countColours(block);
  // What the cell stands on: the colour most pixels have, the paper when
  // it ties.
  const auto ground = std::max_element(
      counts.begin(), counts.end(), [&](const ColourCount& a, const ColourCount& b) {
        return a.pixels < b.pixels || (a.pixels == b.pixels && b.colour == block.paper);
      });
  // The line: of the thin colours other than the ground, the one with the
  // most pixels.
  const ColourCount* line = nullptr;
  for (const ColourCount& count : counts) {
    if (&count != &*ground && count.thin() && (line == nullptr || count.pixels > line->pixels)) {
      line = &count;
    }
  }
  if (line == nullptr) {
    return {U' ', ground->colour, ground->colour, false};
  }
  const Sides sides = sidesReached(block, *line);
  // What the line stands on: the most common of the other colours.
  const ColourCount* around = nullptr;
  for (const ColourCount& count : counts) {
    if (&count != line && (around == nullptr || count.pixels > around->pixels)) {
      around = &count;
    }
  }
  return {lineThrough(*line, sides, block.height), line->colour, around->colour, false};
}

}  // namespace twq
