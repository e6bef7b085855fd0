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
// pixels are fine enough to scale down, all but the eyes (see below).
inline constexpr int kLargestPixelFittedIcon = 24;
// Up to this size a scaled-down icon gets its eyes set on whole pixels: the
// screen's eye boxes, with the text printed in them, scale down to grey
// smears.
inline constexpr int kLargestFittedEyes = 64;

// The screen's left eye box, with the face's circle as the unit disc (u to
// the right, v downwards, as round as the 4:3 screen shows it), and the
// colours of the eye and of the face around it.
struct ScreenEye {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  std::uint32_t eye = 0;
  std::uint32_t fill = 0;
};

ScreenEye leftEyeOf(const Picture& screen, const FaceCutout& face);

// A square icon of size x size pixels, 8-bit RGBA, row-major; every pixel
// either transparent or fully opaque in one of the face's colours.
std::vector<std::uint8_t> pixelFittedFaceIcon(const Picture& screen, const FaceCutout& face,
                                              int size);

}  // namespace twq
