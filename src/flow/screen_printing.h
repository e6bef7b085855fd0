// SPDX-License-Identifier: MIT
// The two shapes of printing that the framed screens repeat line after line.
#pragma once

#include <string_view>

#include "screen/screen_services.h"

namespace twq {

// Text at a place, then a line end.
inline void printLineAt(ScreenServices& screen, int row, int column, std::string_view text) {
  screen.locate(row, column);
  screen.printText(text, PrintEnding::EndLine);
}

// Text in a foreground colour (EgaVga and Monochrome only), which stays in force.
inline void printIn(ScreenServices& screen, int colour, std::string_view text,
                    PrintEnding ending = PrintEnding::Stay) {
  screen.setColor(colour);
  screen.printText(text, ending);
}

}  // namespace twq
