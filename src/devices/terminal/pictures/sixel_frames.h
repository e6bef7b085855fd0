// SPDX-License-Identifier: MIT
// Parts of the picture as sixel images (DEC's DCS q graphics).
#pragma once

#include <string>
#include <string_view>

#include "devices/picture/layout.h"
#include "devices/picture/picture.h"

namespace twq {

// In sixel display mode (DECSDM set) an image is drawn from the screen's top
// left and never scrolls the screen; otherwise it is drawn at the cursor,
// which it leaves on or below its last row, scrolling the screen when it
// reaches the last row. The tutor draws at the cursor and sets the mode only
// around an image that reaches the last row.
inline constexpr std::string_view kSixelDisplayMode = "\x1b[?80h";
inline constexpr std::string_view kSixelScrolling = "\x1b[?80l";

// Where the picture's top left lies from the image's, in pixels.
struct PixelOffset {
  int x = 0;
  int y = 0;
};

// The pixels of `area` of the picture as one sixel image whose top left is
// `origin` away from the picture's top left: the rows and columns of the
// image before the area are empty sixels, and every pixel outside the area
// is left as it is on the screen, so an image replaces exactly its area.
std::string sixelImage(const Picture& picture, PixelRect area, PixelOffset origin);

// The area as an image drawn at the cursor: nothing but the area's pixels.
inline std::string sixelAtCursor(const Picture& picture, PixelRect area) {
  return sixelImage(picture, area, {-area.x, -area.y});
}

}  // namespace twq
