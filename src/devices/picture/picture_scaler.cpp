// SPDX-License-Identifier: MIT
#include "devices/picture/picture_scaler.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace twq {
namespace {

constexpr std::uint32_t kRedBlue = 0xFF00FFU;
constexpr std::uint32_t kGreen = 0x00FF00U;

// a + (b - a) * weight / 256 in each of the three channels at once.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, int weight) {
  const auto w = static_cast<std::uint32_t>(weight);
  const std::uint32_t redBlue = ((a & kRedBlue) * (256 - w) + (b & kRedBlue) * w) >> 8;
  const std::uint32_t green = ((a & kGreen) * (256 - w) + (b & kGreen) * w) >> 8;
  return (redBlue & kRedBlue) | (green & kGreen);
}

// The first index whose tap reaches at or beyond `from`, and the one past the
// last whose tap starts before `to`.
template <typename Taps>
std::pair<int, int> reach(const Taps& taps, int from, int to) {
  int first = 0;
  while (first < static_cast<int>(taps.size()) &&
         taps[static_cast<std::size_t>(first)].second < from) {
    ++first;
  }
  int last = static_cast<int>(taps.size());
  while (last > first && taps[static_cast<std::size_t>(last - 1)].first >= to) {
    --last;
  }
  return {first, last};
}

}  // namespace

PictureScaler::PictureScaler(PixelSize source, PixelSize place, ScaleFactors factors)
    : source_(source),
      place_(place),
      across_(taps(source.width, factors.across, place.width)),
      down_(taps(source.height, factors.down, place.height)) {}

std::vector<PictureScaler::Tap> PictureScaler::taps(int source, int factor, int place) {
  std::vector<Tap> result(static_cast<std::size_t>(std::max(place, 0)));
  const int repeated = source * factor;
  const double step = static_cast<double>(repeated) / place;
  for (int out = 0; out < place; ++out) {
    // The output pixel's centre in the repeated picture's pixels.
    const double at = std::clamp((out + 0.5) * step - 0.5, 0.0, repeated - 1.0);
    const int low = static_cast<int>(at);
    const int high = std::min(low + 1, repeated - 1);
    const int weight = static_cast<int>(std::lround((at - low) * 256.0));
    result[static_cast<std::size_t>(out)] = {low / factor, high / factor, weight};
  }
  return result;
}

PixelRect PictureScaler::placeRectOf(const PixelRect& pictureRect) const {
  const auto [left, right] = reach(across_, pictureRect.x, pictureRect.x + pictureRect.width);
  const auto [top, bottom] = reach(down_, pictureRect.y, pictureRect.y + pictureRect.height);
  if (right <= left || bottom <= top) {
    return {};
  }
  return {left, top, right - left, bottom - top};
}

void PictureScaler::scale(const Picture& picture, const PixelRect& placeRect, std::uint32_t* out,
                          int pitch) const {
  // Each source row is blended across once into a line of the rectangle's
  // width; consecutive output rows mostly share their two source rows, so
  // the last two lines are kept, and each output row only blends down.
  const auto width = static_cast<std::size_t>(placeRect.width);
  std::array<std::vector<std::uint32_t>, 2> lines{std::vector<std::uint32_t>(width),
                                                  std::vector<std::uint32_t>(width)};
  std::array<int, 2> lineRows{-1, -1};
  // The line of a source row, made in the slot that does not hold `keep`.
  const auto lineOf = [&](int sourceRow, int keep) -> const std::uint32_t* {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lineRows[i] == sourceRow) {
        return lines[i].data();
      }
    }
    const std::size_t slot = lineRows[0] == keep ? 1 : 0;
    const std::uint32_t* source =
        picture.pixels.data() +
        static_cast<std::size_t>(sourceRow) * static_cast<std::size_t>(picture.width);
    std::uint32_t* line = lines[slot].data();
    for (std::size_t x = 0; x < width; ++x) {
      const Tap& column = across_[static_cast<std::size_t>(placeRect.x) + x];
      const std::uint32_t a = source[column.first];
      const std::uint32_t b = source[column.second];
      line[x] = a == b ? a : blend(a, b, column.weight);
    }
    lineRows[slot] = sourceRow;
    return line;
  };
  for (int y = 0; y < placeRect.height; ++y) {
    const Tap& row = down_[static_cast<std::size_t>(placeRect.y) + static_cast<std::size_t>(y)];
    std::uint32_t* target = out + static_cast<std::ptrdiff_t>(y) * pitch;
    const std::uint32_t* upper = lineOf(row.first, row.second);
    if (row.first == row.second || row.weight == 0) {
      std::copy(upper, upper + width, target);
      continue;
    }
    const std::uint32_t* lower = lineOf(row.second, row.first);
    for (std::size_t x = 0; x < width; ++x) {
      target[x] = blend(upper[x], lower[x], row.weight);
    }
  }
}

}  // namespace twq
