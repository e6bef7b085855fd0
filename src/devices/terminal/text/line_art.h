// SPDX-License-Identifier: MIT
// One cell's pixels in a terminal whose character set is not UTF-8, which
// has no block symbols but has the line-drawing set: a line one or two
// pixels thick that crosses the cell (a face's outline and mouth, a grid's
// rules) is shown as the line of that set that crosses it the same way, on
// the colour around it; any other cell as a blank in its main colour.
#pragma once

#include "devices/terminal/text/block_art.h"
#include "devices/terminal/text/shown_cell.h"

namespace twq {

// A blank, or one of the box-drawing lines (U+2500-U+253C) or scan lines
// (U+23BA-U+23BD) that the line-drawing set holds, in the line's colour on
// its surroundings'. Never blinking.
ShownCell lineArt(const PixelBlock& block);

}  // namespace twq
