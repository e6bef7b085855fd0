// SPDX-License-Identifier: MIT
// How a cell shows in a terminal whose character set is not UTF-8: ASCII,
// the box characters in the terminal's own line-drawing set, the block
// symbols of the block art as whole cells in the colour covering most of
// them, and ASCII stand-ins for the rest.
#pragma once

#include "devices/terminal/setup/terminal_capabilities.h"
#include "devices/terminal/text/shown_cell.h"

namespace twq {

// The cell with each block symbol turned into a blank in the colour that
// covers at least half of it.
ShownCell eightBitCell(const ShownCell& cell);

struct EightBitSymbol {
  char byte = ' ';           // 0x20-0x7E
  bool lineDrawing = false;  // in the line-drawing set, not ASCII
};

EightBitSymbol eightBitSymbol(char32_t symbol, const TerminalCapabilities& capabilities);

}  // namespace twq
