// SPDX-License-Identifier: MIT
// The print rules: the fit rule, wrapping at column 80, line ends that
// scroll rows 1-24, print zones and tabs; in the graphics modes every
// printed character repaints its whole cell.
#include <algorithm>

#include "base/errors.h"
#include "screen/font.h"
#include "screen/numbers.h"
#include "screen/screen_services.h"

namespace twq {
namespace {

constexpr int kScrollBottomRow = 24;  // row 25 lies below the scrolling area
constexpr int kZoneWidth = 14;
constexpr int kLastZoneStart = 57;

}  // namespace

void ScreenServices::paintCell(int row, int column, const Cell& cell) {
  const auto index = ScreenModel::cellIndex(row, column);
  // A cell that printing owns shows its glyph already: the line editor
  // repaints a whole line for every key, and most of it stays as it was.
  if (model_.printed[index] && model_.cells[index] == cell) {
    return;
  }
  model_.cells[index] = cell;
  model_.printed[index] = true;
  if (!model_.isGraphics()) {
    return;
  }
  const int height = model_.cellHeight();
  const auto glyph = glyphRows(static_cast<GlyphHeight>(height), cell.code);
  const int left = (column - 1) * kCellWidth;
  const int top = (row - 1) * height;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
    for (int x = 0; x < kCellWidth; ++x) {
      const bool set = (bits & (0x80U >> static_cast<unsigned>(x))) != 0;
      model_.raster.at(left + x, top + y) = set ? cell.foreground : std::uint8_t{0};
    }
  }
}

void ScreenServices::putCharacter(std::uint8_t code) {
  if (pendingWrap_) {
    lineEnd();
  }
  paintCell(model_.cursorRow, model_.cursorColumn, currentCell(code));
  if (model_.cursorColumn == kColumns) {
    // The cursor waits behind column 80: a line end that follows leaves no
    // empty row, a further character goes to the next row.
    pendingWrap_ = true;
  } else {
    ++model_.cursorColumn;
  }
  changed();
}

void ScreenServices::scrollUp() {
  const auto rowCells = static_cast<std::ptrdiff_t>(kColumns);
  const auto scrolled = rowCells * (kScrollBottomRow - 1);
  std::copy_n(model_.cells.begin() + rowCells, scrolled, model_.cells.begin());
  std::copy_n(model_.printed.begin() + rowCells, scrolled, model_.printed.begin());
  auto* const lastRow = model_.cells.begin() + scrolled;
  std::fill_n(lastRow, rowCells, currentCell(' '));
  std::fill_n(model_.printed.begin() + scrolled, rowCells, true);
  if (model_.isGraphics()) {
    const auto rowPixels = static_cast<std::ptrdiff_t>(model_.raster.width) * model_.cellHeight();
    auto pixels = model_.raster.pixels.begin();
    std::copy_n(pixels + rowPixels, rowPixels * (kScrollBottomRow - 1), pixels);
    std::fill_n(pixels + rowPixels * (kScrollBottomRow - 1), rowPixels, std::uint8_t{0});
  }
  changed();
}

void ScreenServices::lineEnd() {
  pendingWrap_ = false;
  model_.cursorColumn = 1;
  if (model_.cursorRow >= kScrollBottomRow) {
    scrollUp();
    model_.cursorRow = kScrollBottomRow;
  } else {
    ++model_.cursorRow;
  }
  changed();
}

int ScreenServices::columnsLeft() const {
  return pendingWrap_ ? 0 : kColumns - model_.cursorColumn + 1;
}

bool ScreenServices::atLineStart() const {
  return !pendingWrap_ && model_.cursorColumn == 1;
}

void ScreenServices::writeCharacters(std::string_view text) {
  for (const char c : text) {
    putCharacter(static_cast<std::uint8_t>(c));
  }
}

void ScreenServices::printItem(std::string_view text, PrintEnding ending) {
  if (static_cast<int>(text.size()) > columnsLeft() && !atLineStart()) {
    lineEnd();
  }
  writeCharacters(text);
  applyEnding(ending);
}

void ScreenServices::applyEnding(PrintEnding ending) {
  switch (ending) {
    case PrintEnding::EndLine: lineEnd(); return;
    case PrintEnding::Stay: return;
    case PrintEnding::NextZone: break;
  }
  const int column = pendingWrap_ ? kColumns + 1 : model_.cursorColumn;
  if (column < kLastZoneStart) {
    const int nextZone = ((column - 1) / kZoneWidth + 1) * kZoneWidth + 1;
    const int blanks = nextZone - column;
    if (columnsLeft() >= blanks + kZoneWidth) {
      spaces(blanks);
      return;
    }
  }
  if (!atLineStart()) {
    lineEnd();
  }
}

void ScreenServices::printText(std::string_view text, PrintEnding ending) {
  printItem(text, ending);
}

void ScreenServices::printNumber(float value, PrintEnding ending) {
  printItem(formatNumber(value) + ' ', ending);
}

void ScreenServices::tabTo(int column) {
  if (column < 1 || column > kColumns) {
    raiseError(error_code::kIllegalFunctionCall);
  }
  const int current = pendingWrap_ ? kColumns + 1 : model_.cursorColumn;
  if (current == column) {
    return;
  }
  if (current > column) {
    lineEnd();
  }
  spaces(column - model_.cursorColumn);
}

void ScreenServices::spaces(int count) {
  for (int i = 0; i < count; ++i) {
    putCharacter(' ');
  }
}

}  // namespace twq
