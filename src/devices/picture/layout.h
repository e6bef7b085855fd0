// SPDX-License-Identifier: MIT
// Where the screen goes on an output of any size: a 4:3 picture, centred,
// with black bars, reached by an integer pre-scale and one smooth step.
#pragma once

namespace twq {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct PixelSize {
  int width = 0;
  int height = 0;

  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The largest 4:3 rectangle that fits the output, centred in it. The PC
// screen filled a 4:3 tube whatever its pixel count, so 640x200 and 640x350
// pixels are stretched to that shape, not shown square.
PixelRect letterbox(PixelSize output);

struct ScaleFactors {
  int across = 1;
  int down = 1;

  friend bool operator==(const ScaleFactors&, const ScaleFactors&) = default;
};

// How many times each source pixel is repeated across and down before the
// final smooth scale: the smallest whole factors whose picture covers the
// destination, so that the smooth scale only ever shrinks a little and
// blends at most one output pixel at each source pixel's edge. Every source
// row is repeated the same number of times, so no glyph row looks doubled
// beside its neighbours. Kept within the largest texture the renderer takes.
ScaleFactors preScale(PixelSize source, PixelSize destination, PixelSize largestTexture);

// The window's size when it leaves full screen: the largest whole multiple
// of 640x480 that leaves a margin of the desktop free, at least 640x480.
PixelSize windowedSize(PixelSize desktop);

}  // namespace twq
