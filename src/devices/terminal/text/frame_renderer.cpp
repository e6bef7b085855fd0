// SPDX-License-Identifier: MIT
#include "devices/terminal/text/frame_renderer.h"

#include "screen/code_page_437.h"
#include "screen/palette.h"

namespace twq {
namespace {

// Builds a frame cell by cell from the screen model, as a text character, a printed character or
// block art. render resolves the sixteen raster colours first, because pixelCell reads them to
// fill one scratch block shared by the cells. That block is then compared with the cell's cached
// one to decide whether to draw again.
ShownCell textCell(const Cell& cell) {
  return {unicodeOf(cell.code), paletteColour(cell.foreground), paletteColour(cell.background),
          cell.blink};
}

// In the graphics modes a printed character stands in colour 0.
ShownCell printedCell(const ScreenModel& model, const Cell& cell) {
  return {unicodeOf(cell.code), pixelColour(model, cell.foreground), pixelColour(model, 0), false};
}

}  // namespace

const Frame& FrameRenderer::render(const ScreenModel& model) {
  for (std::size_t index = 0; index < pixelColours_.size(); ++index) {
    pixelColours_[index] = pixelColour(model, static_cast<std::uint8_t>(index));
  }
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const std::size_t index = ScreenModel::cellIndex(row, column);
      const Cell& cell = model.cells[index];
      if (!model.isGraphics()) {
        frame_[index] = textCell(cell);
      } else if (model.printed[index]) {
        frame_[index] = printedCell(model, cell);
      } else {
        frame_[index] = pixelCell(model, row, column, index);
      }
    }
  }
  return frame_;
}

ShownCell FrameRenderer::pixelCell(const ScreenModel& model, int row, int column,
                                   std::size_t index) {
  const int height = model.cellHeight();
  // Rows and columns count from 1, pixels from 0: row 2, column 3 at height 14 starts at x 16, y
  // 14.
  const int left = (column - 1) * kCellWidth;
  const int top = (row - 1) * height;
  block_.height = height;
  block_.paper = pixelColours_[0];
  std::size_t pixel = 0;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + kCellWidth; ++x) {
      // The mask keeps the index inside the sixteen colours.
      block_.pixels[pixel++] = pixelColours_[model.raster.at(x, y) & 15];
    }
  }
  CachedArt& cached = cache_[index];
  // The block holds resolved colours, so a palette change redraws the cell even when its raster
  // stays the same.
  if (!cached.valid || !(cached.block == block_)) {
    cached.block = block_;
    cached.shown = art_.draw(block_);
    cached.valid = true;
  }
  return cached.shown;
}

}  // namespace twq
