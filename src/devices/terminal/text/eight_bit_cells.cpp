// SPDX-License-Identifier: MIT
#include "devices/terminal/text/eight_bit_cells.h"

#include <optional>

namespace twq {
namespace {

// Eighths of a block symbol (U+2580-U+259F) in the foreground colour.
int coveredEighths(char32_t symbol) {
  if (symbol == U'\u2580' || symbol == U'\u2590') {
    return 4;  // upper and right halves
  }
  if (symbol >= U'\u2581' && symbol <= U'\u2588') {
    return static_cast<int>(symbol - U'\u2580');  // lower eighths to full
  }
  if (symbol >= U'\u2589' && symbol <= U'\u258F') {
    return static_cast<int>(U'\u2590' - symbol);  // left seven eighths to one
  }
  switch (symbol) {
    case U'\u2591': return 2;  // the shades
    case U'\u2592': return 4;
    case U'\u2593': return 6;
    case U'\u2594':
    case U'\u2595': return 1;
    case U'\u2599':
    case U'\u259B':
    case U'\u259C':
    case U'\u259F': return 6;  // three quadrants
    case U'\u259A':
    case U'\u259E': return 4;
    default: return 2;  // one quadrant
  }
}

bool isBlockSymbol(char32_t symbol) {
  return symbol >= U'\u2580' && symbol <= U'\u259F';
}

struct Drawing {
  char vt100;    // the VT100 line-drawing character
  char standIn;  // in plain ASCII
};

// The box characters of code page 437, single, double and mixed, drawn in
// the single lines that the VT100 set has.
std::optional<Drawing> boxDrawing(char32_t symbol) {
  switch (symbol) {
    case U'─':
    case U'═': return Drawing{'q', '-'};
    case U'│':
    case U'║': return Drawing{'x', '|'};
    case U'┌':
    case U'╔':
    case U'╒':
    case U'╓': return Drawing{'l', '+'};
    case U'┐':
    case U'╗':
    case U'╕':
    case U'╖': return Drawing{'k', '+'};
    case U'└':
    case U'╚':
    case U'╘':
    case U'╙': return Drawing{'m', '+'};
    case U'┘':
    case U'╝':
    case U'╛':
    case U'╜': return Drawing{'j', '+'};
    case U'├':
    case U'╠':
    case U'╞':
    case U'╟': return Drawing{'t', '+'};
    case U'┤':
    case U'╣':
    case U'╡':
    case U'╢': return Drawing{'u', '+'};
    case U'┬':
    case U'╦':
    case U'╤':
    case U'╥': return Drawing{'w', '+'};
    case U'┴':
    case U'╩':
    case U'╧':
    case U'╨': return Drawing{'v', '+'};
    case U'┼':
    case U'╬':
    case U'╪':
    case U'╫': return Drawing{'n', '+'};
    case U'░':
    case U'▒':
    case U'▓': return Drawing{'a', '#'};
    case U'·':
    case U'∙': return Drawing{'~', '.'};
    case U'°': return Drawing{'f', 'o'};
    case U'±': return Drawing{'g', '+'};
    case U'≤': return Drawing{'y', '<'};
    case U'≥': return Drawing{'z', '>'};
    case U'π': return Drawing{'{', 'n'};
    case U'£': return Drawing{'}', 'L'};
    default: return std::nullopt;
  }
}

}  // namespace

ShownCell eightBitCell(const ShownCell& cell) {
  if (!isBlockSymbol(cell.symbol) || (cell.symbol >= U'\u2591' && cell.symbol <= U'\u2593')) {
    return cell;
  }
  const Rgb covering = coveredEighths(cell.symbol) >= 4 ? cell.foreground : cell.background;
  return {U' ', covering, covering, cell.blink};
}

EightBitSymbol eightBitSymbol(char32_t symbol, const TerminalCapabilities& capabilities) {
  if (symbol >= 0x20 && symbol < 0x7F) {
    return {static_cast<char>(symbol), false};
  }
  if (const std::optional<Drawing> drawing = boxDrawing(symbol)) {
    const char own = capabilities.lineDrawing[static_cast<unsigned char>(drawing->vt100)];
    if (capabilities.hasLineDrawing() && own != 0) {
      return {own, true};
    }
    return {drawing->standIn, false};
  }
  if (isBlockSymbol(symbol)) {
    return {' ', false};  // eightBitCell turned its colours into a blank
  }
  return {'?', false};
}

}  // namespace twq
