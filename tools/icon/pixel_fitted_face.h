// SPDX-License-Identifier: MIT
// The face drawn anew for the smallest icon sizes, where a scale-down of
// the screen's pixels gives a grey smear for a mouth and no eyes: each
// feature measured on the screen (the circle, the eye boxes, the mouth) and
// set on whole icon pixels in the screen's own colours, one pixel wide
// where the screen draws a line, and left and right alike.
#pragma once

#include <cstdint>
#include <vector>

#include "face_icon.h"

namespace twq {

// Up to this size the icon is drawn pixel-fitted; above it the screen's
// pixels are fine enough to scale down.
inline constexpr int kLargestPixelFittedIcon = 24;

// A square icon of size x size pixels, 8-bit RGBA, row-major; every pixel
// either transparent or fully opaque in one of the face's colours.
std::vector<std::uint8_t> pixelFittedFaceIcon(const Picture& screen, const FaceCutout& face,
                                              int size);

}  // namespace twq
