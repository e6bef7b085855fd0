#include "devices/terminal/frame_writer.h"

#include <algorithm>

#include "screen/code_page_437.h"

namespace twq {
namespace {

constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kResetAndClear = "\x1b[0m\x1b[2J";

void appendPosition(std::string& out, std::size_t index) {
  out += "\x1b[";
  out += std::to_string(index / kColumns + 1);
  out += ';';
  out += std::to_string(index % kColumns + 1);
  out += 'H';
}

}  // namespace

std::string FrameWriter::update(const Frame& frame, const CursorShape& cursor) {
  const std::size_t cursorCell = ScreenModel::cellIndex(std::clamp(cursor.row, 1, kRows),
                                                        std::clamp(cursor.column, 1, kColumns));
  const auto rowOf = [](std::size_t index) { return index / kColumns; };
  std::string cells;
  if (!shown_) {
    cells += kResetAndClear;
    attributes_.reset();
    cursorAt_.reset();
  }
  // Whether every change lies on the row where the shown cursor stands and
  // stays, as when a key is typed into a line.
  bool onCursorRow = shown_.has_value() && cursorAt_.has_value() && cursor.visible &&
                     rowOf(*cursorAt_) == rowOf(cursorCell);
  for (std::size_t index = 0; index < frame.size(); ++index) {
    if (!shown_ || frame[index] != (*shown_)[index]) {
      onCursorRow = onCursorRow && rowOf(index) == rowOf(cursorCell);
      writeCell(cells, index, frame[index]);
    }
  }
  shown_ = frame;

  std::string out;
  // A visible cursor would wander over the screen while the cells change;
  // along its own row it only moves as the terminal's own typing moves it.
  if (cursorShown_ != false && ((!cells.empty() && !onCursorRow) || !cursor.visible)) {
    out += kHideCursor;
    cursorShown_ = false;
  }
  out += cells;
  if (cursor.visible) {
    moveTo(out, cursorCell);
    if (cursorShown_ != true) {
      out += kShowCursor;
      cursorShown_ = true;
    }
  }
  return out;
}

void FrameWriter::invalidate() {
  shown_.reset();
  attributes_.reset();
  cursorAt_.reset();
  cursorShown_.reset();
}

void FrameWriter::moveTo(std::string& out, std::size_t index) {
  if (cursorAt_ != index) {
    appendPosition(out, index);
    cursorAt_ = index;
  }
}

void FrameWriter::writeCell(std::string& out, std::size_t index, const ShownCell& cell) {
  moveTo(out, index);
  appendAttributes(out, attributes_, attributesOf(cell, depth_), depth_);
  appendUtf8(out, cell.symbol);
  // After the last column the terminal's cursor waits to wrap; where it
  // then stands differs between terminals, so the next cell is placed anew.
  cursorAt_ = index % kColumns == kColumns - 1 ? std::nullopt : std::optional{index + 1};
}

std::string frameAsLines(const Frame& frame, ColourDepth depth) {
  // Blanks on black at the ends of rows and of the screen are left to the
  // terminal's own background, so the shell's prompt follows the last text.
  const auto blank = [](const ShownCell& cell) {
    return cell.symbol == U' ' && cell.background == Rgb{} && !cell.blink;
  };
  const auto rowLength = [&](int row) {
    int length = kColumns;
    while (length > 0 && blank(frame[ScreenModel::cellIndex(row, length)])) {
      --length;
    }
    return length;
  };
  int rows = kRows;
  while (rows > 0 && rowLength(rows) == 0) {
    --rows;
  }
  std::string out;
  for (int row = 1; row <= rows; ++row) {
    std::optional<Attributes> attributes;
    const int length = rowLength(row);
    for (int column = 1; column <= length; ++column) {
      const ShownCell& cell = frame[ScreenModel::cellIndex(row, column)];
      appendAttributes(out, attributes, attributesOf(cell, depth), depth);
      appendUtf8(out, cell.symbol);
    }
    out += attributes ? "\x1b[0m\r\n" : "\r\n";
  }
  return out;
}

}  // namespace twq
