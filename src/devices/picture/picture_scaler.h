// SPDX-License-Identifier: MIT
// The picture scaled to its place on an output, on the processor: each
// source pixel repeated by the whole pre-scale factors, then the result
// shrunk smoothly (bilinear) to the place's size. Any rectangle of the
// output can be computed alone and comes out exactly as in the whole
// picture, so a device can rescale just the part that changed.
#pragma once

#include <cstdint>
#include <vector>

#include "devices/picture/layout.h"
#include "devices/picture/picture.h"

namespace twq {

class PictureScaler {
 public:
  PictureScaler() = default;
  // From a picture of the source size to an output place of the size.
  PictureScaler(PixelSize source, PixelSize place, ScaleFactors factors);

  [[nodiscard]] PixelSize source() const { return source_; }
  [[nodiscard]] PixelSize place() const { return place_; }

  // The pixels of the place that a rectangle of the picture reaches.
  [[nodiscard]] PixelRect placeRectOf(const PixelRect& pictureRect) const;

  // Writes the pixels of a rectangle of the place, row by row, `pitch`
  // pixels apart, 0x00RRGGBB.
  void scale(const Picture& picture, const PixelRect& placeRect, std::uint32_t* out,
             int pitch) const;

 private:
  // Where one output column (or row) samples the source: the two source
  // pixels that the bilinear step blends and the second one's weight in
  // 256ths.
  struct Tap {
    int first = 0;
    int second = 0;
    int weight = 0;
  };
  static std::vector<Tap> taps(int source, int factor, int place);

  PixelSize source_;
  PixelSize place_;
  std::vector<Tap> across_;
  std::vector<Tap> down_;
};

}  // namespace twq
