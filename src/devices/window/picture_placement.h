// SPDX-License-Identifier: MIT
// What the canvases that scale on the processor share: the picture's place
// in the window (letterboxed 4:3) and its scaler, made anew whenever the
// window or the picture changes size, and the rectangle of the window that
// a change of the picture reaches.
#pragma once

#include <cstdint>
#include <vector>

#include "devices/picture/layout.h"
#include "devices/picture/picture.h"
#include "devices/picture/picture_scaler.h"

namespace twq {

class PicturePlacement {
 public:
  // Fits the place to the window's size and the picture's; true when
  // either changed, and the window must then be drawn whole.
  bool fit(PixelSize output, PixelSize source);

  // The place, in the window's pixels.
  [[nodiscard]] const PixelRect& place() const { return place_; }

  // The rectangle of the place to draw, relative to the place: all of it
  // when `whole`, else what `changed` of the picture reaches; empty when
  // nothing is to be drawn.
  [[nodiscard]] PixelRect drawn(const PixelRect& changed, bool whole) const;

  // The rectangle scaled into `pixels`, row after row, 0x00RRGGBB.
  void scale(const Picture& picture, const PixelRect& rect,
             std::vector<std::uint32_t>& pixels) const;

 private:
  PixelSize output_;
  PixelRect place_;
  PictureScaler scaler_;
};

}  // namespace twq
