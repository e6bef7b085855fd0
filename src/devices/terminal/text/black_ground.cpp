// SPDX-License-Identifier: MIT
#include "devices/terminal/text/black_ground.h"

#include "screen/screen_model.h"

namespace twq {
namespace {

// Builds the output that turns the terminal black: attributes first, then a clear, then, where a
// clear ignores the background colour, positioned runs of blanks row by row.
void appendPosition(std::string& out, int row, int column) {
  out += "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

void appendBlanks(std::string& out, int row, int column, int count) {
  if (count > 0) {
    appendPosition(out, row, column);
    out.append(static_cast<std::size_t>(count), ' ');
  }
}

}  // namespace

void appendBlackTerminal(std::string& out, const CellGround& ground, TerminalSize size,
                         bool keepScreen, std::optional<Attributes>& inForce) {
  // Forgetting the attributes in force makes the black be set afresh before the clear that may
  // depend on it.
  inForce.reset();
  appendAttributes(out, inForce, attributesOf(ShownCell{}, ground.colours), ground.colours);
  out += "\x1b[2J";
  if (ground.clearsInBackground) {
    return;
  }
  const ScreenPlace place = placeOfScreen(size);
  for (int row = 1; row <= size.rows; ++row) {
    // Rows count from 1: with a top of 2, rows 3 to 27 lie beside the screen.
    const bool besideScreen = keepScreen && row > place.top && row <= place.top + kRows;
    if (!besideScreen) {
      appendBlanks(out, row, 1, size.columns);
    } else {
      appendBlanks(out, row, 1, place.left);
      appendBlanks(out, row, place.left + kColumns + 1, size.columns - place.left - kColumns);
    }
  }
}

}  // namespace twq
