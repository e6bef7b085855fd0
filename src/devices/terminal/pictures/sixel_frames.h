// SPDX-License-Identifier: MIT
// Parts of the picture as sixel images (DEC's DCS q graphics).
#pragma once

#include <string>
#include <string_view>

#include "devices/picture/picture.h"

namespace twq {

// With sixel display mode set (DECSDM) an image is drawn from the screen's
// top left and never scrolls the screen, also where it reaches the bottom
// row; it is reset when the tutor ends.
inline constexpr std::string_view kSixelStart = "\x1b[?80h";
inline constexpr std::string_view kSixelEnd = "\x1b[?80l";

// Where the picture's top left is drawn, in pixels from the screen's.
struct PixelOffset {
  int x = 0;
  int y = 0;
};

// The pixel rows [top, top + height) of the picture as one sixel image,
// drawn from the screen's top left with the picture at `offset`: the rows
// above are skipped as empty sixel lines, the columns to the left as empty
// sixels, and every pixel outside the band is left as it is on the screen,
// so a band replaces exactly its own rows.
std::string sixelBand(const Picture& picture, int top, int height, PixelOffset offset = {});

}  // namespace twq
