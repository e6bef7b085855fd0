// SPDX-License-Identifier: MIT
// The screen's picture at the terminal's own pixel size: exactly 80x25 of
// its character cells.
#pragma once

#include "devices/picture/picture.h"
#include "devices/terminal/setup/picture_protocol.h"

namespace twq {

// Scales the picture (640x200, 640x350 or 640x400) to 80x25 cells of the
// given size, as the 4:3 picture the window shows, centred between black
// bars; but never narrower or lower than the picture itself where the cells
// have room for it. Each target pixel takes the colour of the source pixel under its
// centre, so the picture keeps exactly the palette's colours (which is what
// keeps sixel images small and exact) and no glyph is blurred.
void scaleToCells(const Picture& source, CellPixels cell, Picture& target);

}  // namespace twq
