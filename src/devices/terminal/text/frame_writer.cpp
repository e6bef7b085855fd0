// SPDX-License-Identifier: MIT
#include "devices/terminal/text/frame_writer.h"

#include <algorithm>

#include "devices/terminal/text/black_ground.h"
#include "devices/terminal/text/cursor_colour.h"
#include "devices/terminal/text/eight_bit_cells.h"
#include "screen/code_page_437.h"

namespace twq {
namespace {

constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";

void appendPosition(std::string& out, int row, int column) {
  out += "\x1b[";
  out += std::to_string(row);
  out += ';';
  out += std::to_string(column);
  out += 'H';
}

std::string hexColour(Rgb colour) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string out = "#";
  for (const std::uint8_t part : {colour.red, colour.green, colour.blue}) {
    out += kDigits[part >> 4];
    out += kDigits[part & 15];
  }
  return out;
}

// Writes one cell's attributes and character where the terminal's cursor
// stands, in the terminal's character set.
// An underline is drawn in its own colour, the character with it.
void appendCell(std::string& out, const ShownCell& cell, const std::optional<Rgb>& underline,
                const TerminalCapabilities& capabilities, std::optional<Attributes>& attributes,
                bool& lineDrawing) {
  const bool eightBit = capabilities.characters == CharacterSet::EightBit;
  ShownCell shown = eightBit ? eightBitCell(cell) : cell;
  if (underline) {
    shown.foreground = *underline;
  }
  Attributes wanted = attributesOf(shown, capabilities.colours, capabilities.attributes);
  wanted.underline = underline.has_value() && capabilities.attributes.underline;
  appendAttributes(out, attributes, wanted, capabilities.colours);
  if (!eightBit) {
    appendUtf8(out, shown.symbol);
    return;
  }
  const EightBitSymbol symbol = eightBitSymbol(shown.symbol, capabilities);
  if (symbol.lineDrawing != lineDrawing) {
    out += symbol.lineDrawing ? capabilities.lineDrawingOn : capabilities.lineDrawingOff;
    lineDrawing = symbol.lineDrawing;
  }
  out += symbol.byte;
}

void endLineDrawing(std::string& out, const TerminalCapabilities& capabilities, bool& lineDrawing) {
  if (lineDrawing) {
    out += capabilities.lineDrawingOff;
    lineDrawing = false;
  }
}

}  // namespace

std::string FrameWriter::update(const Frame& frame, const CursorShape& cursor) {
  std::string cells;
  if (!shown_) {
    appendBlackTerminal(cells, {capabilities_.colours, capabilities_.clearsInBackground}, size_,
                        true, attributes_);
    cursorAt_.reset();
  }
  const std::optional<std::size_t> cursorCell =
      cursor.visible ? std::optional{ScreenModel::cellIndex(std::clamp(cursor.row, 1, kRows),
                                                            std::clamp(cursor.column, 1, kColumns))}
                     : std::nullopt;
  const auto rowOf = [](std::size_t index) { return index / kColumns; };
  // Whether every change lies on the row where the shown cursor stands and
  // stays, as when a key is typed into a line.
  bool onCursorRow = shown_.has_value() && cursorAt_.has_value() && cursorCell.has_value() &&
                     rowOf(*cursorAt_) == rowOf(*cursorCell);
  for (std::size_t index = 0; index < frame.size(); ++index) {
    const bool underlined = cursorCell == index;
    const bool wasUnderlined = underlined_ == index;
    const bool underlineChanged =
        underlined != wasUnderlined || (underlined && underlineColour_ != cursor.colour);
    if (!shown_ || frame[index] != (*shown_)[index] || underlineChanged) {
      onCursorRow = onCursorRow && rowOf(index) == rowOf(*cursorCell);
      writeCell(cells, index, frame[index],
                underlined ? std::optional{cursor.colour} : std::nullopt);
    }
  }
  endLineDrawing(cells, capabilities_, lineDrawing_);
  shown_ = frame;
  underlined_ = cursorCell;
  underlineColour_ = cursor.colour;

  std::string out;
  // A visible cursor would wander over the screen while the cells change;
  // along its own row it only moves as the terminal's own typing moves it.
  if (cursorShown_ != false && ((!cells.empty() && !onCursorRow) || !cursor.visible)) {
    out += kHideCursor;
    cursorShown_ = false;
  }
  out += cells;
  if (cursorCell) {
    if (capabilities_.cursorColour && cursorColour_ != cursor.colour) {
      out += cursorColourSetting(hexColour(cursor.colour));
      cursorColour_ = cursor.colour;
    }
    moveTo(out, *cursorCell);
    if (cursorShown_ != true) {
      out += kShowCursor;
      cursorShown_ = true;
    }
  }
  return out;
}

void FrameWriter::invalidate() {
  shown_.reset();
  underlined_.reset();
  attributes_.reset();
  cursorAt_.reset();
  cursorShown_.reset();
  cursorColour_.reset();
}

void FrameWriter::placeIn(TerminalSize size) {
  size_ = size;
  const ScreenPlace place = placeOfScreen(size);
  top_ = place.top;
  left_ = place.left;
  invalidate();
}

void FrameWriter::moveTo(std::string& out, std::size_t index) {
  if (cursorAt_ != index) {
    appendPosition(out, top_ + static_cast<int>(index / kColumns) + 1,
                   left_ + static_cast<int>(index % kColumns) + 1);
    cursorAt_ = index;
  }
}

void FrameWriter::writeCell(std::string& out, std::size_t index, const ShownCell& cell,
                            const std::optional<Rgb>& underline) {
  moveTo(out, index);
  appendCell(out, cell, underline, capabilities_, attributes_, lineDrawing_);
  // After the last column the terminal's cursor waits to wrap; where it
  // then stands differs between terminals, so the next cell is placed anew.
  cursorAt_ = index % kColumns == kColumns - 1 ? std::nullopt : std::optional{index + 1};
}

std::string frameAsLines(const Frame& frame, const TerminalCapabilities& capabilities) {
  // Rows of blanks on black at the end are left out, so that the shell's
  // prompt follows the last text.
  const auto blankRow = [&](int row) {
    for (int column = 1; column <= kColumns; ++column) {
      const ShownCell& cell = frame[ScreenModel::cellIndex(row, column)];
      if (cell.symbol != U' ' || cell.background != Rgb{} || cell.blink) {
        return false;
      }
    }
    return true;
  };
  int rows = kRows;
  while (rows > 0 && blankRow(rows)) {
    --rows;
  }
  std::string out;
  bool lineDrawing = false;
  for (int row = 1; row <= rows; ++row) {
    std::optional<Attributes> attributes;
    for (int column = 1; column <= kColumns; ++column) {
      appendCell(out, frame[ScreenModel::cellIndex(row, column)], std::nullopt, capabilities,
                 attributes, lineDrawing);
    }
    endLineDrawing(out, capabilities, lineDrawing);
    // The 80th character leaves the cursor waiting to wrap: the line feed
    // moves on from the same row in every terminal.
    out += "\x1b[0m\r\n";
  }
  return out;
}

}  // namespace twq
